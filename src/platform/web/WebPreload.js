// Runs before the app's main(): opens the page's IndexedDB database and reads
// every record of the key-value store, so that WebKeyValueStore can serve
// reads from memory from its first one. main() waits for this (a run
// dependency). Also the store's write side: one readwrite transaction per
// unit of writes, each reported back to C++ when it has ended.
Module.scoreboardStore = {
  db: null,
  error: '',
  records: [],
  units: new Map(),

  begin(unit) { this.units.set(unit, []); },
  put(unit, key, value) { this.units.get(unit).push([key, value]); },

  // The transaction starts now; IndexedDB runs readwrite transactions on one
  // object store in the order they were made.
  commit(unit) {
    const writes = this.units.get(unit);
    this.units.delete(unit);
    let settled = false;
    const settle = (ok, reason) => {
      if (settled) return;
      settled = true;
      // Never from inside the C++ call that committed.
      queueMicrotask(() => Module.ccall('scoreboard_store_settled', null,
        ['number', 'number', 'string'], [unit, ok ? 1 : 0, reason || '']));
    };
    let tx;
    try {
      tx = this.db.transaction('kv', 'readwrite', { durability: 'strict' });
    } catch (e) {
      settle(false, String(e && e.name || e));
      return;
    }
    tx.oncomplete = () => settle(true);
    tx.onabort = () => settle(false, String(tx.error && tx.error.name || 'aborted'));
    tx.onerror = (event) => event.preventDefault();  // the abort that follows reports it
    try {
      const kv = tx.objectStore('kv');
      // (No destructuring here: emcc 3.1.6's minifier mangles it.)
      for (let i = 0; i < writes.length; ++i) {
        const key = writes[i][0], value = writes[i][1];
        if (value === null) kv.delete(key);
        else kv.put(value, key);
      }
    } catch (e) {
      try { tx.abort(); } catch (_) { /* already ended */ }
      settle(false, String(e && e.name || e));
    }
  },

  // Opens the database (or takes the request the page made while this code
  // downloaded, Module.scoreboardOpening) and reads every record; done(error)
  // after, with error empty when the store is ready.
  load(done) {
    const store = this;
    const fail = (error) => { store.error = String(error); done(store.error); };
    let request = Module.scoreboardOpening;
    Module.scoreboardOpening = null;
    if (!request) {
      try {
        request = indexedDB.open(Module.scoreboardDatabase || 'scoreboard', 1);
      } catch (e) {
        fail(e && e.name || e);
        return;
      }
      request.onupgradeneeded = () => request.result.createObjectStore('kv');
    }
    const failed = () => fail(request.error && request.error.name || 'the database did not open');
    const blocked = () => fail('the database is held by an older page');
    const opened = () => {
      const db = request.result;
      // Another tab's newer page takes over: this one lets go.
      db.onversionchange = () => db.close();
      const tx = db.transaction('kv', 'readonly');
      const kv = tx.objectStore('kv');
      const keys = kv.getAllKeys();
      const values = kv.getAll();
      tx.oncomplete = () => {
        store.db = db;
        store.error = '';
        store.records = keys.result.map((key, i) => ({ key, value: values.result[i] }));
        done('');
      };
      tx.onabort = () => fail(tx.error && tx.error.name || 'the records could not be read');
    };
    // A request the page made may have ended (or been held) already: the
    // page notes how in scoreboardEnded.
    const ended = { opened, failed, blocked }[request.scoreboardEnded];
    if (ended) {
      ended();
      return;
    }
    request.onerror = failed;
    request.onblocked = blocked;
    request.onsuccess = opened;
  },

  // Lets the database go (a test opens it again to see what reached it).
  close() {
    if (this.db) this.db.close();
    this.db = null;
  },
};

// The records are read while the app's code downloads and compiles; main()
// waits for them if they are not in by then.
Module.scoreboardStore.loading = new Promise((resolve) => Module.scoreboardStore.load(resolve));
Module.preRun = Module.preRun || [];
if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];
Module.preRun.push(() => {
  addRunDependency('scoreboard-store');
  Module.scoreboardStore.loading.then(() => removeRunDependency('scoreboard-store'));
});
