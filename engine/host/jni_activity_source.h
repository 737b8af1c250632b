#pragma once
// Where the Java bridge finds the app's current activity, the last argument of every call to the app's Java
// bridge. Looked up afresh for each call: the activity changes as the phone recreates it.
#include <jni.h>

#include <string>

namespace engine {

class JniActivitySource {
public:
    virtual ~JniActivitySource() = default;
    /// A local reference to the current activity, or nullptr when there is none.
    virtual jobject currentActivity(JNIEnv& env) = 0;
};

/// The activity kept in a static field of the host runtime's player class.
class StaticFieldActivitySource : public JniActivitySource {
public:
    /// `className` with dots or slashes; `fieldType` the field's Java type ("android.app.Activity").
    StaticFieldActivitySource(std::string className, std::string fieldName, std::string fieldType);
    jobject currentActivity(JNIEnv& env) override;

private:
    std::string className_, fieldName_, fieldType_;
};

}  // namespace engine
