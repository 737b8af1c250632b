#include "engine/storage/store_persistence.h"

namespace engine {

// SQLite's commit is already on disk.
void persistCommittedStore() {}

}  // namespace engine
