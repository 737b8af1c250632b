/*
 * Stores a master volume in 0..1 and hands it to the run's audio device, if there is one.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>

#include "engine/audio/audio_device.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"

namespace engine {

ENGINE_COMPONENT(AudioListener);

void AudioListener::fields(Fields& f) { f("volume", volume_); }

void AudioListener::setVolume(float v) {
    volume_ = std::clamp(v, 0.f, 1.f);
    if (isActiveAndEnabled())
        if (AudioDevice* d = AudioDevice::find(context())) d->setListenerVolume(volume_);
}

// A volume set while the component was disabled was only stored, so it reaches the device here.
void AudioListener::onEnable() {
    if (AudioDevice* d = AudioDevice::find(context())) d->setListenerVolume(volume_);
}

}  // namespace engine
