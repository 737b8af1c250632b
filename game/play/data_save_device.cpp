/*
 * Wraps the engine's key-value store and settles whether this is a first launch. awake() runs the
 * launch test and keeps the answer in firstTime. The getters and setters ask for the store on each
 * call and do without it when there is none: reads give 0 or empty text, writes are dropped.
 */
#include "game/play/data_save_device.h"

#include "engine/app/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/fields.h"
#include "engine/storage/store.h"
#include "game/rewards/application_timer.h"

namespace game {

ENGINE_COMPONENT(DataSaveDevice);

engine::Store* DataSaveDevice::store() const { return context().store; }

int DataSaveDevice::getIntDataFromDevice(const std::string& key) const {
    return store() ? store()->getInt(key, 0) : 0;
}

void DataSaveDevice::saveIntDataInDevice(const std::string& key, int id) {
    if (store()) store()->setInt(key, id);
}

void DataSaveDevice::saveStringDataInDevice(const std::string& key, const std::string& id) {
    if (store()) store()->setString(key, id);
}

std::string DataSaveDevice::getStringDataFromDevice(const std::string& key) const {
    return store() ? store()->getString(key, "") : std::string();
}

int DataSaveDevice::getFlagFromDevice(const std::string& key) const {
    if (!store() || !store()->hasKey(key)) return 0;
    // The default lies outside 0 and 1, so a fall back to it is logged rather than passed on as a
    // real 0.
    const int v = store()->getInt(key, -1);
    if (v == 0 || v == 1) return v;
    engine::logLine("DataSaveDevice: \"" + key + "\" holds something other than 0 or 1; read as 0");
    return 0;
}

bool DataSaveDevice::runFirstLaunch(engine::Store& store) {
    if (store.hasKey(store_keys::kFirstTime)) {
        if (store.getInt(store_keys::kFirstTime, -1) != 1) {
            engine::logLine("DataSaveDevice: \"firstTime\" holds an unexpected value; counted as a later launch "
                            "and set to 1");
            // Repairs the marker so the next launch passes this check quietly; the spins and the
            // saved timer stay as they are.
            store.setInt(store_keys::kFirstTime, 1);
        }
        return false;
    }
    store.setInt(store_keys::kFirstTime, 1);
    store.setInt(store_keys::kRemainingSpins, 3);
    store.setInt(store_keys::kBonusSpinsActive, 1);
    ApplicationTimer::resetSavedTimer(store);
    return true;
}

void DataSaveDevice::awake() {
    if (!store()) {
        firstTime = 1;
        return;
    }
    // The field is the inverse of the result: true, a first launch, is stored as 0.
    firstTime = runFirstLaunch(*store()) ? 0 : 1;
}

void DataSaveDevice::fields(engine::Fields& f) { f("firstTime", firstTime); }

}  // namespace game
