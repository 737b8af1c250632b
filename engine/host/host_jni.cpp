/*
 * Carries calls from the game to static Java methods, and messages from Java back to the game. An
 * outgoing call takes this thread's JNI environment from env, the cached class from classNamed and
 * the method's descriptor from signatureOf, then fills one jvalue per argument in the same order.
 * For the way back, registerMessages binds sendMessageFromJava to the message class; Java hands
 * that function no bridge pointer, so it finds the bridge through gMessageTarget. Class names are
 * turned to the slash form before they reach JNI.
 */
#include "engine/host/host_jni.h"

#include <algorithm>
#include <atomic>

#include "engine/app/log.h"
#include "engine/app/runtime.h"

namespace engine {

namespace {
// The bridge that Java's messages reach; one at a time (a phone runs one game).
std::atomic<HostJni*> gMessageTarget{nullptr};

// A null Java string gives an empty one. The characters belong to the JVM, so they are copied
// before they are released.
std::string javaText(JNIEnv* env, jstring s) {
    if (!s) return {};
    const char* chars = env->GetStringUTFChars(s, nullptr);
    if (!chars) return {};
    std::string out(chars);
    env->ReleaseStringUTFChars(s, chars);
    return out;
}

void JNICALL sendMessageFromJava(JNIEnv* env, jclass, jstring object, jstring method, jstring text) {
    HostJni* target = gMessageTarget.load();
    // The strings are copied before the target is tested, so that the log line for a dropped
    // message can name its object and method.
    HostMessage message{javaText(env, object), javaText(env, method), javaText(env, text)};
    if (!target) {
        logLine("host: a message from Java for " + message.objectName + "." + message.method +
                " came with no game running; dropped");
        return;
    }
    target->postMessage(std::move(message));
}

// Java strings are made from UTF-16: text that is not valid UTF-8 becomes U+FFFD instead of reaching the JVM
// as the malformed "modified UTF-8" it would reject.
jstring javaString(JNIEnv* env, const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        unsigned c = p[i];
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a character. For "é", 0xC3 0xA9: 0xC3 >> 5 is 0x6, so one byte follows, and
        // (0x03 << 6) | 0x29 gives 0xE9.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = extra >= 0;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + k >= n || (p[i + k] & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // The smallest code point each length may carry. The pair 0xC0 0x80 decodes to 0, below
        // 0x80, and is refused as overlong; surrogates and values past 0x10FFFF are refused too.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMin[extra > 0 ? extra : 0] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(u'\uFFFD');
            // One byte is skipped, not the whole broken sequence, so a good character after it
            // survives: 0xC3 0x41 becomes U+FFFD and then "A".
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            // Code points past 0xFFFF need a surrogate pair. U+1F600 leaves 0xF600, whose top bits
            // 0x3D give 0xD83D and low bits 0x200 give 0xDE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += extra + 1;
    }
    return env->NewString(reinterpret_cast<const jchar*>(out.data()), static_cast<jsize>(out.size()));
}

// The JVM type descriptor of each argument type. These must agree with the jvalue members that
// callStaticImpl fills, or Java would read the wrong kind of value.
struct ArgSignature {
    std::string operator()(bool) const { return "Z"; }
    std::string operator()(int) const { return "I"; }
    std::string operator()(std::int64_t) const { return "J"; }
    std::string operator()(float) const { return "F"; }
    std::string operator()(const std::string&) const { return "Ljava/lang/String;"; }
};
}  // namespace

std::string jniClassName(const std::string& dotted) {
    std::string out = dotted;
    std::replace(out.begin(), out.end(), '.', '/');
    return out;
}

HostJni::HostJni(EngineContext& context, JavaVM* vm, std::unique_ptr<JniActivitySource> activity, Settings settings)
    : HostBridge(context), vm_(vm), activity_(std::move(activity)), settings_(std::move(settings)) {
    // Both names are converted before registerMessages looks the message class up.
    settings_.messageClass = jniClassName(settings_.messageClass);
    settings_.activityType = jniClassName(settings_.activityType);
    registerMessages();
    gMessageTarget.store(this);
}

HostJni::~HostJni() {
    HostJni* self = this;
    // Clears the target only if it is still this bridge; one made later keeps receiving messages.
    gMessageTarget.compare_exchange_strong(self, nullptr);
    // Global references outlive the native call that made them, so they have to be deleted by
    // hand.
    if (JNIEnv* e = vm_ ? env() : nullptr)
        for (auto& [name, cls] : classes_) e->DeleteGlobalRef(cls);
}

HostJni& HostJni::install(Runtime& runtime, JavaVM* vm, std::unique_ptr<JniActivitySource> activity,
                          Settings settings) {
    auto& services = runtime.context().services;
    // Destroys the earlier host bridges before the new one is made; references to them are invalid
    // from here on.
    std::erase_if(services, [](const std::unique_ptr<Service>& s) { return dynamic_cast<HostBridge*>(s.get()); });
    auto host = std::make_unique<HostJni>(runtime.context(), vm, std::move(activity), std::move(settings));
    HostJni& ref = *host;
    runtime.addService(std::move(host));
    return ref;
}

// The return type is fixed as void, so a Java method that returns a value is not found. A call
// with a 64-bit integer and a float, without the activity, gives "(JF)V".
std::string HostJni::signatureOf(const HostCall& call, const std::string& activityType) {
    std::string sig = "(";
    for (const HostArg& a : call.args) sig += std::visit(ArgSignature{}, a);
    if (call.withActivity) sig += "L" + jniClassName(activityType) + ";";
    return sig + ")V";
}

// A JNIEnv belongs to one thread, so it is asked for on each use instead of being stored in the
// bridge.
JNIEnv* HostJni::env() {
    if (!vm_) return nullptr;
    void* e = nullptr;
    jint got = vm_->GetEnv(&e, JNI_VERSION_1_6);
    if (got == JNI_EDETACHED) {
        // The frame loop's thread joins the JVM once and stays joined for the run.
        if (vm_->AttachCurrentThread(&e, nullptr) != JNI_OK) return nullptr;
    } else if (got != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(e);
}

bool HostJni::clearException(JNIEnv& env, const std::string& what) {
    jthrowable thrown = env.ExceptionOccurred();
    if (!thrown) return false;
    // Cleared before the description is fetched, because most JNI functions must not be called
    // while an exception is pending. The local reference keeps the exception object usable.
    env.ExceptionClear();
    std::string description = "an exception";
    if (jclass throwable = env.FindClass("java/lang/Throwable")) {
        if (jmethodID toString = env.GetMethodID(throwable, "toString", "()Ljava/lang/String;")) {
            auto text = static_cast<jstring>(env.CallObjectMethod(thrown, toString));
            // toString may itself throw; the general description then stands.
            if (env.ExceptionCheck())
                env.ExceptionClear();
            else
                description = javaText(&env, text);
            if (text) env.DeleteLocalRef(text);
        }
        env.DeleteLocalRef(throwable);
    }
    // Clears what a failed lookup of Throwable or toString may have left pending.
    env.ExceptionClear();
    env.DeleteLocalRef(thrown);
    logLine("host: " + what + " threw " + description);
    return true;
}

jclass HostJni::classNamed(JNIEnv& env, const std::string& className) {
    // The slash form is the cache key, so "com.x.Y" and "com/x/Y" share one entry.
    const std::string name = jniClassName(className);
    if (auto it = classes_.find(name); it != classes_.end()) return it->second;
    jclass local = env.FindClass(name.c_str());
    if (!local) {
        env.ExceptionClear();
        return nullptr;
    }
    // A local reference ends with its frame or native call; the cached class needs a global one. A
    // class that was not found is not cached, so the next call looks again.
    auto global = static_cast<jclass>(env.NewGlobalRef(local));
    env.DeleteLocalRef(local);
    if (global) classes_[name] = global;
    return global;
}

void HostJni::registerMessages() {
    JNIEnv* e = env();
    if (!e) {
        logLine("host: no Java environment on this thread; Java calls are off");
        return;
    }
    jclass cls = classNamed(*e, settings_.messageClass);
    if (!cls) {
        logLine("host: no Java class " + settings_.messageClass + "; messages from Java will not arrive");
        return;
    }
    // Writable arrays, because the JDK's JNINativeMethod holds plain char pointers, to which
    // string literals do not convert.
    static char name[] = "sendMessage";
    static char signature[] = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    JNINativeMethod method{name, signature, reinterpret_cast<void*>(&sendMessageFromJava)};
    if (e->RegisterNatives(cls, &method, 1) != JNI_OK) {
        clearException(*e, "registering " + settings_.messageClass + ".sendMessage");
        logLine("host: " + settings_.messageClass + " has no native sendMessage(String, String, String)");
        return;
    }
    messagesRegistered_ = true;
}

bool HostJni::callStaticImpl(const HostCall& call) {
    JNIEnv* e = env();
    const std::string what = jniClassName(call.className) + "." + call.method;
    if (!e) {
        logLine("host: no Java environment for " + what + "; not called");
        return false;
    }
    jclass cls = classNamed(*e, call.className);
    if (!cls) {
        logLine("host: no Java class " + jniClassName(call.className) + "; " + call.method + " not called");
        return false;
    }
    const std::string signature = signatureOf(call, settings_.activityType);
    // JNI matches the full descriptor, so an int passed where Java declares a long finds no
    // method.
    jmethodID method = e->GetStaticMethodID(cls, call.method.c_str(), signature.c_str());
    if (!method) {
        e->ExceptionClear();
        logLine("host: no static method " + what + signature + "; not called");
        return false;
    }
    // Local references made from here on are released together by PopLocalFrame, so they do not
    // pile up on a thread that stays in native code. Every return below this point has to pass
    // that call.
    if (e->PushLocalFrame(static_cast<jint>(call.args.size()) + 8) != JNI_OK) {
        clearException(*e, "making room for the arguments of " + what);
        return false;
    }
    std::vector<jvalue> values;
    values.reserve(call.args.size() + 1);
    bool made = true;
    for (const HostArg& a : call.args) {
        jvalue v{};
        if (const bool* b = std::get_if<bool>(&a)) v.z = *b ? JNI_TRUE : JNI_FALSE;
        else if (const int* i = std::get_if<int>(&a)) v.i = *i;
        else if (const std::int64_t* l = std::get_if<std::int64_t>(&a)) v.j = *l;
        else if (const float* f = std::get_if<float>(&a)) v.f = *f;
        else if (const std::string* s = std::get_if<std::string>(&a)) {
            v.l = javaString(e, *s);
            if (!v.l) made = false;
        }
        values.push_back(v);
    }
    // The activity goes last, where signatureOf puts its type.
    if (made && call.withActivity) {
        jvalue v{};
        v.l = activity_ ? activity_->currentActivity(*e) : nullptr;
        if (!v.l) {
            // The lookup may have left an exception pending; it is cleared before going on.
            e->ExceptionClear();
            logLine("host: no current activity; " + what + " not called");
            made = false;
        }
        values.push_back(v);
    }
    bool called = false;
    if (!made) {
        clearException(*e, "preparing " + what);
    } else {
        e->CallStaticVoidMethodA(cls, method, values.data());
        // A method that threw counts as not called, although part of its work may have been done.
        called = !clearException(*e, what);
    }
    e->PopLocalFrame(nullptr);
    return called;
}

}  // namespace engine
