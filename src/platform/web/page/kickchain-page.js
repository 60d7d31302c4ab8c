// The page around Kick Chain's WebAssembly build (index.html):
//   1. one tab at a time: a second tab on the same site is refused with a message, as a second
//      game on the same data folder is on the desktop;
//   2. the player's data folder (the stores) read back from IndexedDB into the game's file
//      system before the game starts, and written out again whenever the game persists it;
//   3. the packed assets and the game loaded, the game's log lines sent to the console;
//   4. leaving the page quits the game as closing its window does;
//   5. hooks for tests and measurements: kickchain.dump([items]) reads sim dump items of the
//      running game (docs/sim.md), kickchain.frameStats(reset) its frame times, and
//      kickchain.state says where the page is ("loading", "running", "refused", "ended",
//      "failed").
"use strict";

(function () {
  const DATA_FOLDER = "/kickchain";
  const DATABASE = "kickchain";
  const FILES = "files";
  const LOCK = "kickchain-game";
  // A reloaded tab starts before its old page has let go of the lock: it waits this long.
  const LOCK_WAIT_MS = 2000;
  const LOCK_RETRY_MS = 250;
  // Without Web Locks (a page served over plain http to another device): a heartbeat in local
  // storage, taken as another tab's while it is this fresh.
  const BEAT_KEY = "kickchain.tab";
  const BEAT_MS = 1000;
  const BEAT_STALE_MS = 3000;
  // The options of the game a page address may set: ?scene=Menu&seed=7.
  const ADDRESS_OPTIONS = {scene: /^[A-Za-z0-9_]{1,64}$/, seed: /^[1-9][0-9]{0,8}$/};

  const status = document.getElementById("status");
  const canvas = document.getElementById("canvas");
  const page = {state: "loading"};
  window.kickchain = page;

  function say(text) {
    status.textContent = text;
    status.classList.remove("hidden");
  }

  function sleep(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
  }

  // --- One tab at a time ---------------------------------------------------------------------

  function lockWithWebLocks() {
    return new Promise((resolve) => {
      navigator.locks
        .request(LOCK, {ifAvailable: true}, (lock) => {
          if (!lock) {
            resolve(false);
            return undefined;
          }
          resolve(true);
          // Held for as long as the page lives.
          return new Promise(() => {});
        })
        .catch(() => resolve(false));
    });
  }

  function lockWithHeartbeat() {
    const me = Math.random().toString(36).slice(2);
    try {
      const other = JSON.parse(localStorage.getItem(BEAT_KEY) || "null");
      if (other && other.id !== me && Date.now() - other.at < BEAT_STALE_MS) {
        return false;
      }
      const beat = () => localStorage.setItem(BEAT_KEY, JSON.stringify({id: me, at: Date.now()}));
      beat();
      setInterval(beat, BEAT_MS);
      window.addEventListener("pagehide", () => localStorage.removeItem(BEAT_KEY));
    } catch (e) {
      // No local storage either: nothing to tell tabs apart with.
    }
    return true;
  }

  async function holdTheGame() {
    if (!navigator.locks) {
      return lockWithHeartbeat();
    }
    const deadline = performance.now() + LOCK_WAIT_MS;
    for (;;) {
      if (await lockWithWebLocks()) {
        return true;
      }
      if (performance.now() > deadline) {
        return false;
      }
      await sleep(LOCK_RETRY_MS);
    }
  }

  // --- The data folder in IndexedDB -----------------------------------------------------------

  function openDatabase() {
    return new Promise((resolve) => {
      let request;
      try {
        request = indexedDB.open(DATABASE, 1);
      } catch (e) {
        resolve(null);
        return;
      }
      request.onupgradeneeded = () => request.result.createObjectStore(FILES);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => resolve(null);
      request.onblocked = () => resolve(null);
    });
  }

  function readFiles(db) {
    return new Promise((resolve) => {
      const files = [];
      const cursor = db.transaction(FILES, "readonly").objectStore(FILES).openCursor();
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) {
          resolve(files);
          return;
        }
        files.push({path: String(at.key), data: at.value});
        at.continue();
      };
      cursor.onerror = () => resolve(files);
    });
  }

  // What the game's file system holds of the folder and what IndexedDB was last given of it.
  class DataFolder {
    constructor(db, files) {
      this.db = db;
      this.files = files;
      this.kept = new Map(); // path -> "mtime:size" last written to IndexedDB
      this.warned = false;
    }

    signature(FS, path) {
      const st = FS.stat(path);
      return st.mtime.getTime() + ":" + st.size;
    }

    // Before the game starts: the folder as it was when the page was last left.
    restore(FS) {
      FS.mkdirTree(DATA_FOLDER);
      for (const file of this.files) {
        if (!file.path.startsWith(DATA_FOLDER + "/") || !(file.data instanceof Uint8Array)) {
          continue;
        }
        FS.mkdirTree(file.path.slice(0, file.path.lastIndexOf("/")));
        FS.writeFile(file.path, file.data);
        this.kept.set(file.path, this.signature(FS, file.path));
      }
      this.files = [];
    }

    list(FS, dir, found) {
      let names = [];
      try {
        names = FS.readdir(dir);
      } catch (e) {
        return;
      }
      for (const name of names) {
        if (name === "." || name === "..") {
          continue;
        }
        const path = dir + "/" + name;
        if (FS.isDir(FS.stat(path).mode)) {
          this.list(FS, path, found);
        } else {
          found.set(path, this.signature(FS, path));
        }
      }
    }

    // What changed since the last call, in one transaction committed at once. 1 when the
    // browser keeps the folder, 0 when it cannot.
    persist(folder) {
      if (!this.db) {
        return 0;
      }
      const FS = Module.FS;
      const now = new Map();
      this.list(FS, folder, now);
      const changed = [...now.keys()].filter((p) => this.kept.get(p) !== now.get(p));
      const removed = [...this.kept.keys()].filter((p) => p.startsWith(folder + "/") && !now.has(p));
      if (changed.length === 0 && removed.length === 0) {
        return 1;
      }
      let tx;
      try {
        tx = this.db.transaction(FILES, "readwrite");
        const store = tx.objectStore(FILES);
        for (const path of changed) {
          store.put(FS.readFile(path), path);
          this.kept.set(path, now.get(path));
        }
        for (const path of removed) {
          store.delete(path);
          this.kept.delete(path);
        }
      } catch (e) {
        this.failed(e, changed, removed);
        return 1;
      }
      tx.onabort = () => this.failed(tx.error, changed, removed);
      // Committed now rather than when the page next idles: a closing page may not.
      if (tx.commit) {
        tx.commit();
      }
      return 1;
    }

    // The next persist tries these again.
    failed(error, changed, removed) {
      for (const path of changed) {
        this.kept.delete(path);
      }
      for (const path of removed) {
        this.kept.set(path, "removed");
      }
      if (!this.warned) {
        this.warned = true;
        console.warn("Kick Chain could not keep its data in this browser: " +
                     (error && error.message ? error.message : error));
      }
    }
  }

  // --- The game --------------------------------------------------------------------------------

  function optionsFromAddress() {
    const args = [];
    const query = new URLSearchParams(window.location.search);
    for (const [name, valid] of Object.entries(ADDRESS_OPTIONS)) {
      const value = query.get(name);
      if (value !== null && valid.test(value)) {
        args.push("--" + name, value);
      }
    }
    return args;
  }

  function loadScript(src) {
    const script = document.createElement("script");
    script.src = src;
    // Fetched side by side, run in order: the assets' loader before the game.
    script.async = false;
    script.onerror = () => fail("could not load " + src);
    document.body.appendChild(script);
  }

  function fail(why) {
    page.state = "failed";
    console.error("Kick Chain could not start: " + why);
    say("Kick Chain could not start: " + why + ".");
  }

  function start() {
    const folder = openDatabase().then(async (db) => new DataFolder(db, db ? await readFiles(db) : []));
    const Module = {
      arguments: optionsFromAddress(),
      canvas: canvas,
      // The stores are read back before the game's main runs.
      preRun: [
        () => {
          Module.addRunDependency("kickchain-data");
          folder.then((f) => {
            Module.kcFiles = f;
            f.restore(Module.FS);
            Module.removeRunDependency("kickchain-data");
          });
        },
      ],
      print: (line) => console.log(line),
      // The game's log: "info: ..." and "warning: ..." lines.
      printErr: (line) => (line.startsWith("warning: ") ? console.warn(line) : console.log(line)),
      setStatus: (text) => {
        if (text && page.state === "loading") {
          say(text);
        }
      },
      onAbort: (what) => {
        page.state = "failed";
        say("Kick Chain stopped (" + what + "). Reload the page to play again.");
      },
      kcPage: {
        ready() {
          page.state = "running";
          status.classList.add("hidden");
        },
        ended() {
          page.state = "ended";
          say("Kick Chain has closed. Reload the page to play again.");
        },
        failed: fail,
      },
    };
    window.Module = Module;
    window.addEventListener("pagehide", (e) => {
      if (page.state === "running") {
        Module._kc_leave_page(e.persisted ? 1 : 0);
      }
    });
    page.dump = (items) =>
      JSON.parse(Module.ccall("kc_dump", "string", ["string"], [JSON.stringify(items)]));
    page.frameStats = (reset) =>
      JSON.parse(Module.ccall("kc_frame_stats", "string", ["number"], [reset ? 1 : 0]));
    loadScript("kickchain.data.js");
    loadScript("kickchain.js");
  }

  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  // Safari's pinch zoom comes as gesture events, which touch-action does not stop.
  document.addEventListener("gesturestart", (e) => e.preventDefault());

  holdTheGame().then((held) => {
    if (held) {
      start();
      return;
    }
    page.state = "refused";
    const text = "Kick Chain is already open in another tab of this browser. " +
                 "Play on there, or close it and reload this page.";
    console.warn(text);
    say(text);
  });
})();
