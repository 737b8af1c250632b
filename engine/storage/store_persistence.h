#pragma once
// Where a committed store goes beyond its file. On the desktop the file is the disk; in the browser the data
// folder lives in memory mirrored to IndexedDB, and each commit is copied there so progress survives a reload.
// Defined by the platform's file (store_persistence_desktop.cpp or the web one).

namespace engine {

/// Called after every commit of the store.
void persistCommittedStore();

}  // namespace engine
