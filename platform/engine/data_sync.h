#pragma once
// Keeping the data folder after a write. On a desktop the files are on disk
// already. In the browser the data folder lives in memory over the page's
// IndexedDB storage (IDBFS), and only a sync makes a save outlive the tab.
namespace bq {

/// Called after a file in the data folder was written. In the browser it
/// starts a copy to IndexedDB (one at a time; a write during a copy makes
/// another one follow). Nothing on a desktop.
void SyncDataFolder();

}  // namespace bq
