/*
 * Reads the current activity from a static field, looking up the class and the field anew on each
 * call, so no reference or field ID is kept between calls.
 */
#include "engine/host/jni_activity_source.h"

#include "engine/app/log.h"
#include "engine/host/host_jni.h"

namespace engine {

StaticFieldActivitySource::StaticFieldActivitySource(std::string className, std::string fieldName,
                                                     std::string fieldType)
    : className_(jniClassName(className)), fieldName_(std::move(fieldName)), fieldType_(jniClassName(fieldType)) {}

jobject StaticFieldActivitySource::currentActivity(JNIEnv& env) {
    jclass cls = env.FindClass(className_.c_str());
    if (!cls) {
        env.ExceptionClear();
        logLine("host: no Java class " + className_ + " to find the current activity in");
        return nullptr;
    }
    // A field's object type is written between "L" and ";", as in "Landroid/app/Activity;".
    const std::string type = "L" + fieldType_ + ";";
    jfieldID field = env.GetStaticFieldID(cls, fieldName_.c_str(), type.c_str());
    if (!field) {
        env.ExceptionClear();
        env.DeleteLocalRef(cls);
        logLine("host: no static field " + className_ + "." + fieldName_ + " of type " + fieldType_);
        return nullptr;
    }
    // An empty field gives nullptr without a log line here; HostJni reports the missing activity.
    // The caller owns the local reference returned.
    jobject activity = env.GetStaticObjectField(cls, field);
    env.DeleteLocalRef(cls);
    return activity;
}

}  // namespace engine
