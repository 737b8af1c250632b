#pragma once
// The phone's host: calls static methods of the app's Java classes through JNI and takes the messages the Java
// side sends back. Java calls the native method `sendMessage(String object, String method, String text)` of the
// message class (registered here when the bridge is made); the message is queued and reaches the scene in the
// next frame, as every host message does. A missing class or method, or a Java exception, is one log line and no
// call: the game goes on. The same bridge runs on a desktop against an embedded JVM, so it is tested for real.
#include <jni.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/host/host_bridge.h"
#include "engine/host/jni_activity_source.h"

namespace engine {

class Runtime;

class HostJni : public HostBridge {
public:
    struct Settings {
        /// The Java class whose native `sendMessage` carries messages to the game (dots or slashes).
        std::string messageClass = "org.streetcricket.host.HostMessages";
        /// The Java type of the activity argument, as the bridge methods declare it.
        std::string activityType = "android.app.Activity";
    };

    /// `vm` stays the caller's (the phone's runtime, or a test's embedded JVM).
    HostJni(EngineContext& context, JavaVM* vm, std::unique_ptr<JniActivitySource> activity, Settings settings);
    HostJni(EngineContext& context, JavaVM* vm, std::unique_ptr<JniActivitySource> activity)
        : HostJni(context, vm, std::move(activity), Settings{}) {}
    ~HostJni() override;
    HostJni(const HostJni&) = delete;
    HostJni& operator=(const HostJni&) = delete;

    /// Adds the bridge to the runtime (in place of any other host bridge already there).
    static HostJni& install(Runtime& runtime, JavaVM* vm, std::unique_ptr<JniActivitySource> activity,
                            Settings settings);

    const char* platform() const override { return "android"; }

    /// The JVM signature of a call: "(ZILjava/lang/String;Landroid/app/Activity;)V".
    static std::string signatureOf(const HostCall& call, const std::string& activityType);
    /// Whether the message class's native entry is registered (false when that class is missing).
    bool receivesMessages() const { return messagesRegistered_; }

protected:
    bool callStaticImpl(const HostCall& call) override;

private:
    JNIEnv* env();
    jclass classNamed(JNIEnv& env, const std::string& className);
    /// Logs and clears a pending Java exception; true when there was one.
    bool clearException(JNIEnv& env, const std::string& what);
    void registerMessages();

    JavaVM* vm_;
    std::unique_ptr<JniActivitySource> activity_;
    Settings settings_;
    std::unordered_map<std::string, jclass> classes_;  ///< global references, made once per class
    bool messagesRegistered_ = false;
};

/// "com.x.Y" as JNI writes it: "com/x/Y".
std::string jniClassName(const std::string& dotted);

}  // namespace engine
