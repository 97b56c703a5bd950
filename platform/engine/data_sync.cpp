#include "platform/engine/data_sync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's script (platform/web/pre.js) owns the IDBFS mount and the
// queue of copies.
EM_JS(void, bq_sync_data_folder, (), {
  if (Module.brisquelSyncData) Module.brisquelSyncData();
});
#endif

namespace bq {

void SyncDataFolder() {
#ifdef __EMSCRIPTEN__
  bq_sync_data_folder();
#endif
}

}  // namespace bq
