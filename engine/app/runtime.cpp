/*
 * Builds the context that the services and the scene work through, steps the scene frame by frame,
 * and takes everything down in order. The context holds plain pointers to the store, input, assets
 * and report, which this object owns. An empty scene stands in until the first load, and again
 * when a load fails. The store commits at the end of a simulation frame, on a pause change and at
 * shutdown.
 */
#include "engine/app/runtime.h"

#include "engine/app/log.h"
#include "engine/scene/scene_loader.h"

namespace engine {

Runtime::Runtime(RuntimeConfig config)
    : config_(std::move(config)), assets_(config_.assetsDir, config_.contentDir) {
    store_ = config_.dataDir.empty() ? Store::inMemory() : Store::open(config_.dataDir);
    context_.random.seed(config_.seed);
    context_.options = config_.options;
    context_.screen.width = config_.screenWidth;
    context_.screen.height = config_.screenHeight;
    context_.screen.frameRateCap = config_.frameRateCap;
    context_.store = store_.get();
    context_.input = &input_;
    context_.assets = &assets_;
    context_.report = &report_;
    context_.runtime = this;
    scene_ = std::make_unique<Scene>(context_, "empty");
}

// The scene closes before the services go, so they still exist while its objects are destroyed.
Runtime::~Runtime() {
    shutdown();
    closeScene();
    context_.services.clear();
}

void Runtime::addService(std::unique_ptr<Service> service) { context_.services.push_back(std::move(service)); }

void Runtime::closeScene() {
    if (!scene_) return;
    for (std::size_t i = 0; i < scene_->rootCount(); ++i) scene_->destroy(*scene_->root(i));
    scene_->flushDestroys();
    scene_.reset();
}

void Runtime::loadScene(const std::string& name) {
    closeScene();
    scene_ = std::make_unique<Scene>(context_, name);
    try {
        SceneLoader::loadScene(*scene_, name);
    } catch (...) {
        // A half-loaded scene gives way to an empty one before the error goes on, so scene() still
        // works for a caller that catches it.
        scene_ = std::make_unique<Scene>(context_, "empty");
        throw;
    }
    logLine("scene: " + name);
}

void Runtime::pollEvents() {
    for (auto& s : context_.services) s->pollEvents();
}

void Runtime::simulate(double seconds, double inputDueBy) {
    Time& time = context_.time;
    time.beginFrame(seconds);
    // 1. Platform messages and the input due by this frame.
    for (auto& s : context_.services) s->beginFrame(*scene_);
    input_.beginFrame(time.frameCount(), inputDueBy);
    // 2. Fixed steps.
    while (time.takeFixedStep()) scene_->runFixedStep();
    // 3-5.
    scene_->runUpdate();
    scene_->runAnimate();
    scene_->runLateUpdate();
    scene_->runEndOfFrame();
    scene_->flushDestroys();
    for (auto& s : context_.services) s->endFrame();
    store_->save();
    if (!pendingScene_.empty()) {
        // The request is cleared before the load, so a load that throws is not tried again next
        // frame.
        const std::string next = std::move(pendingScene_);
        pendingScene_.clear();
        loadScene(next);
    }
}

void Runtime::render(float interpolation) {
    scene_->runPreRender();
    for (auto& s : context_.services) s->render(*scene_, interpolation);
    // Every service has drawn before the first one presents.
    for (auto& s : context_.services) s->present();
}

void Runtime::frame(double seconds) {
    pollEvents();
    simulate(seconds);
    render(1.f);
}

void Runtime::applicationPause(bool paused) {
    scene_->broadcastApplicationPause(paused);
    store_->save();
}

void Runtime::shutdown() {
    // The destructor calls this too; the flag keeps the quit hooks from running twice.
    if (shutDown_) return;
    shutDown_ = true;
    if (scene_) scene_->broadcastApplicationQuit();
    if (store_) store_->save();
}

}  // namespace engine
