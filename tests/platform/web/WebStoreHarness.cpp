/*
 * Closes the page's store, deletes its database if asked and loads it again, holding the C++
 * caller through Asyncify until the load calls back.
 */
#include "platform/web/WebStoreHarness.h"

EM_ASYNC_JS(void, web_store_reload, (int wipe), {
  const store = Module.scoreboardStore;
  store.close();
  if (wipe) {
    await new Promise((resolve) => {
      const request = indexedDB.deleteDatabase(Module.scoreboardDatabase || 'scoreboard');
      request.onsuccess = request.onerror = request.onblocked = () => resolve();
    });
  }
  await new Promise((resolve) => store.load(resolve));
});

namespace testing_support {

void reloadWebDatabase(bool wipe) { web_store_reload(wipe ? 1 : 0); }

}  // namespace testing_support
