// The page around Kick Chain's WebAssembly build (index.html):
//   1. one tab at a time: a second tab on the same site is told that the game is open elsewhere
//      and may take it over, as a second game on the same data folder is refused on the desktop;
//      the tab that loses the game stops writing at once;
//   2. the player's data folder (the stores) read back from IndexedDB into the game's file
//      system before the game starts, and written out again whenever the game persists it; a
//      browser that keeps nothing gets a notice, and its writes are retried less and less often;
//   3. the game and its packed assets downloaded with a progress bar (the music comes after the
//      first frame), the game's log lines sent to the console; a failed download, a crash and a lost picture say so and offer a retry;
//   4. leaving the page quits the game as closing its window does;
//   5. installable and playable offline (kickchain.webmanifest, kickchain-sw.js), with the
//      browser asked to keep the player's data;
//   6. hooks for tests and measurements: kickchain.dump([items]) reads sim dump items of the
//      running game (docs/sim.md), kickchain.frameStats(reset) its frame times,
//      kickchain.widgets() the controls and texts on screen in page pixels,
//      kickchain.nextGoalOnScreen() where the next goal is drawn, kickchain.music whether
//      the music is in ("loading", "in", "failed"), kickchain.storage
//      how the data folder fares, and kickchain.state says where the page is ("loading",
//      "running", "refused", "taken", "ended", "failed").
"use strict";

(function () {
  const DATA_FOLDER = "/kickchain";
  const DATABASE = "kickchain";
  const FILES = "files";
  const LOCK = "kickchain-game";
  // A reloaded tab starts before its old page has let go of the lock: it waits this long.
  const LOCK_WAIT_MS = 2000;
  const LOCK_RETRY_MS = 250;
  // Which tab plays, in local storage: {id, at, hidden}. A visible owner beats every second and
  // holds the game while its beat is this fresh; a hidden owner (its timers throttled or frozen by
  // the browser) holds it for a day. The tab's own id lives in its session storage, so a tab that
  // the browser discarded and restores is still the owner.
  const OWNER_KEY = "kickchain.tab";
  const TAB_ID_KEY = "kickchain.tabId";
  const BEAT_MS = 1000;
  const BEAT_STALE_MS = 3000;
  const HIDDEN_HOLD_MS = 24 * 3600 * 1000;
  // A download that brings no byte for this long has failed.
  const STALL_MS = 30000;
  // Writes of the data folder that fail are tried again after 1 s, then twice as long each time,
  // up to a minute.
  const RETRY_FIRST_MS = 1000;
  const RETRY_MAX_MS = 60000;
  // The music's download is tried this many times.
  const MUSIC_TRIES = 4;
  // The options of the game a page address may set: ?scene=Menu&seed=7.
  const ADDRESS_OPTIONS = {scene: /^[A-Za-z0-9_]{1,64}$/, seed: /^[1-9][0-9]{0,8}$/};

  const TEXTS = {
    en: {
      loading: "Loading Kick Chain…",
      refused: "Kick Chain is already open in another tab of this browser, and two tabs would " +
               "overwrite each other's coins. Play on there, or play here instead (the other tab " +
               "then stops).",
      playHere: "Play here",
      taken: "Kick Chain is now played in another tab, so this one has stopped (your progress " +
             "is kept there). Reload this page to play here again.",
      reload: "Reload",
      downloadFailed: "Kick Chain could not download its files ({why}). Check the connection " +
                      "and try again.",
      retry: "Try again",
      startFailed: "Kick Chain could not start: {why}.",
      stopped: "Kick Chain stopped ({why}). Reload the page to play again.",
      ended: "Kick Chain has closed. Reload the page to play again.",
      contextLost: "The browser took the game's picture away (its graphics were reset). The " +
                   "run is paused and comes back by itself; if it does not, reload.",
      noStorage: "This browser keeps no data for Kick Chain: your progress lasts only until " +
                 "the page is closed.",
      storageFull: "This browser's storage for Kick Chain is full or blocked: your latest " +
                   "progress is not being kept. Kick Chain keeps trying.",
    },
    pt: {
      loading: "Carregando Kick Chain…",
      refused: "O Kick Chain já está aberto em outra aba deste navegador, e duas abas " +
               "sobrescreveriam as moedas uma da outra. Continue jogando lá, ou jogue aqui (a " +
               "outra aba então para).",
      playHere: "Jogar aqui",
      taken: "O Kick Chain agora está sendo jogado em outra aba, então esta parou (seu " +
             "progresso fica guardado lá). Recarregue esta página para jogar aqui de novo.",
      reload: "Recarregar",
      downloadFailed: "O Kick Chain não conseguiu baixar seus arquivos ({why}). Verifique a " +
                      "conexão e tente de novo.",
      retry: "Tentar de novo",
      startFailed: "O Kick Chain não conseguiu iniciar: {why}.",
      stopped: "O Kick Chain parou ({why}). Recarregue a página para jogar de novo.",
      ended: "O Kick Chain foi fechado. Recarregue a página para jogar de novo.",
      contextLost: "O navegador tirou a imagem do jogo (os gráficos foram reiniciados). A " +
                   "partida está pausada e volta sozinha; se não voltar, recarregue.",
      noStorage: "Este navegador não guarda dados do Kick Chain: seu progresso só dura até a " +
                 "página ser fechada.",
      storageFull: "O espaço deste navegador para o Kick Chain está cheio ou bloqueado: seu " +
                   "progresso mais recente não está sendo guardado. O Kick Chain continua " +
                   "tentando.",
    },
  };
  const language = String(navigator.language || "en").toLowerCase().startsWith("pt") ? "pt" : "en";
  document.documentElement.lang = language === "pt" ? "pt-BR" : "en";

  function text(key, why) {
    return TEXTS[language][key].replace("{why}", why || "");
  }

  const status = document.getElementById("status");
  const message = document.getElementById("message");
  const progress = document.getElementById("progress");
  const fill = document.getElementById("fill");
  const percent = document.getElementById("percent");
  const action = document.getElementById("action");
  const notice = document.getElementById("notice");
  const canvas = document.getElementById("canvas");
  const page = {state: "loading", storage: {state: "unknown", attempts: 0, failures: 0}};
  window.kickchain = page;

  // The status screen: a message, and a button when the player can do something about it.
  function say(words, button, onPress) {
    message.textContent = words;
    status.classList.remove("hidden");
    progress.classList.add("hidden");
    if (button) {
      action.textContent = button;
      action.onclick = onPress;
      action.classList.remove("hidden");
    } else {
      action.classList.add("hidden");
    }
  }

  function showProgress(share) {
    if (page.state !== "loading") {
      return; // the other download still running after one failed
    }
    const whole = Math.max(0, Math.min(100, Math.floor(share * 100)));
    progress.classList.remove("hidden");
    fill.style.width = whole + "%";
    percent.textContent = whole + " %";
  }

  function warnPlayer(key) {
    notice.querySelector("span").textContent = text(key);
    notice.classList.remove("hidden");
  }
  notice.querySelector("button").addEventListener("click", () => notice.classList.add("hidden"));

  function sleep(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
  }

  function reload() {
    window.location.reload();
  }

  // --- One tab at a time ---------------------------------------------------------------------

  function newTabId() {
    const id = Math.random().toString(36).slice(2) + Date.now().toString(36);
    try {
      sessionStorage.setItem(TAB_ID_KEY, id);
    } catch (e) {
      // Without session storage a reloaded tab is a new one.
    }
    return id;
  }

  let tabId = (() => {
    try {
      return sessionStorage.getItem(TAB_ID_KEY) || newTabId();
    } catch (e) {
      return newTabId();
    }
  })();

  function readOwner() {
    try {
      return JSON.parse(localStorage.getItem(OWNER_KEY) || "null");
    } catch (e) {
      return null;
    }
  }

  function writeOwner() {
    try {
      localStorage.setItem(OWNER_KEY, JSON.stringify({id: tabId, at: Date.now(),
                                                      hidden: document.hidden}));
    } catch (e) {
      // No local storage: nothing to tell tabs apart with.
    }
  }

  // Another tab holds the game: it beats, or it is hidden (and may not beat for minutes).
  function ownedElsewhere() {
    const owner = readOwner();
    if (!owner) {
      return false;
    }
    if (owner.id === tabId) {
      // This tab's own record: left by its page before the browser discarded it (the page is
      // now restored), or by a page that died without a word and beats no more. Any other
      // record of this id is a duplicated tab's original, whose session storage the duplicate
      // carries: another tab.
      if (document.wasDiscarded || (!owner.hidden && Date.now() - owner.at >= BEAT_STALE_MS)) {
        return false;
      }
      tabId = newTabId();
      return true;
    }
    const age = Date.now() - owner.at;
    return owner.hidden ? age < HIDDEN_HOLD_MS : age < BEAT_STALE_MS;
  }

  // This tab still plays: checked before every write of the data folder, so that a tab that
  // slept through another one taking over never writes over what that one keeps.
  function stillOwner() {
    if (page.state === "taken") {
      return false;
    }
    const owner = readOwner();
    if (owner && owner.id !== tabId) {
      gameTaken();
      return false;
    }
    return true;
  }

  function gameTaken() {
    if (page.state === "taken") {
      return;
    }
    const wasRunning = page.state === "running";
    page.state = "taken";
    if (wasRunning && window.Module && Module._kc_stop_page) {
      Module._kc_stop_page();
    }
    console.warn("Kick Chain: another tab took the game over; this one stops");
    say(text("taken"), text("reload"), reload);
  }

  function ownTheGame() {
    writeOwner();
    // A beat first makes sure the game is still this tab's: a tab waking from the background may
    // run its timers before it hears that another one took the game over.
    let leaving = false;
    const beat = () => {
      if (!leaving && stillOwner()) {
        writeOwner();
      }
    };
    setInterval(beat, BEAT_MS);
    document.addEventListener("visibilitychange", beat);
    window.addEventListener("storage", (e) => {
      if (e.key === OWNER_KEY && page.state !== "taken") {
        stillOwner();
      }
    });
    // Back from the browser's back-forward cache: the game again, unless another tab has it.
    window.addEventListener("pageshow", (e) => {
      if (!e.persisted || page.state === "taken") {
        return;
      }
      leaving = false;
      if (ownedElsewhere()) {
        gameTaken();
      } else {
        writeOwner();
      }
    });
    // Closed or reloaded: the game is free (a reload takes it again at once).
    window.addEventListener("pagehide", () => {
      // The page going hidden on its way out must not write the record back.
      leaving = true;
      const owner = readOwner();
      if (owner && owner.id === tabId && page.state !== "taken") {
        try {
          localStorage.removeItem(OWNER_KEY);
        } catch (e) {
          // Nothing to give back.
        }
      }
    });
  }

  function lockWithWebLocks(steal) {
    return new Promise((resolve) => {
      const options = steal ? {steal: true} : {ifAvailable: true};
      navigator.locks
        .request(LOCK, options, (lock) => {
          if (!lock) {
            resolve(false);
            return undefined;
          }
          resolve(true);
          // Held for as long as the page lives.
          return new Promise(() => {});
        })
        .catch(() => {
          // Stolen by a tab that took the game over.
          resolve(false);
          if (page.state !== "loading" && page.state !== "refused") {
            gameTaken();
          }
        });
    });
  }

  async function holdTheGame() {
    if (!navigator.locks) {
      // Plain http to another device: only the owner record tells tabs apart.
      return !ownedElsewhere();
    }
    const deadline = performance.now() + LOCK_WAIT_MS;
    for (;;) {
      if (await lockWithWebLocks(false)) {
        return true;
      }
      if (performance.now() > deadline) {
        return false;
      }
      await sleep(LOCK_RETRY_MS);
    }
  }

  // "Play here": the other tab stops as soon as it runs again, before it writes anything.
  async function takeTheGameOver() {
    action.classList.add("hidden");
    if (navigator.locks) {
      await lockWithWebLocks(true);
    }
    ownTheGame();
    start();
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
      let cursor;
      try {
        cursor = db.transaction(FILES, "readonly").objectStore(FILES).openCursor();
      } catch (e) {
        resolve(files);
        return;
      }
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
      this.retryAt = 0;
      this.retryMs = 0;
      this.opening = false;
      this.setState(db ? "kept" : "none");
    }

    setState(state) {
      page.storage.state = state;
      if (state === "none") {
        warnPlayer("noStorage");
      } else if (state === "failing") {
        warnPlayer("storageFull");
      } else if (state === "kept" && !notice.classList.contains("hidden")) {
        notice.classList.add("hidden");
      }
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

    // Waiting out the back-off after a failure; true while it runs.
    backingOff() {
      return performance.now() < this.retryAt;
    }

    backOff() {
      this.retryMs = this.retryMs ? Math.min(RETRY_MAX_MS, this.retryMs * 2) : RETRY_FIRST_MS;
      this.retryAt = performance.now() + this.retryMs;
    }

    // No database yet: opened again once the back-off allows (a browser may refuse it for a
    // while, in a private window for instance).
    reopen() {
      if (this.opening || this.backingOff() || !window.indexedDB) {
        return;
      }
      this.opening = true;
      page.storage.attempts += 1;
      openDatabase().then((db) => {
        this.opening = false;
        if (db) {
          this.db = db;
          this.retryMs = 0;
          this.setState("kept");
        } else {
          page.storage.failures += 1;
          this.backOff();
        }
      });
    }

    // What changed since the last call, in one transaction committed at once. 1 when the
    // browser keeps the folder (or will try again), 0 when it cannot.
    persist(folder) {
      if (!this.db) {
        this.reopen();
        return 0;
      }
      if (this.backingOff() || !stillOwner()) {
        return 1;
      }
      const FS = Module.FS;
      const now = new Map();
      this.list(FS, folder, now);
      const changed = [...now.keys()].filter((p) => this.kept.get(p) !== now.get(p));
      const removed = [...this.kept.keys()].filter((p) => p.startsWith(folder + "/") && !now.has(p));
      if (changed.length === 0 && removed.length === 0) {
        return 1;
      }
      page.storage.attempts += 1;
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
      tx.oncomplete = () => {
        if (page.storage.state !== "kept") {
          this.retryMs = 0;
          this.setState("kept");
        }
      };
      // Committed now rather than when the page next idles: a closing page may not.
      if (tx.commit) {
        tx.commit();
      }
      return 1;
    }

    // The next persist after the back-off tries these again.
    failed(error, changed, removed) {
      for (const path of changed) {
        this.kept.delete(path);
      }
      for (const path of removed) {
        this.kept.set(path, "removed");
      }
      page.storage.failures += 1;
      this.backOff();
      if (page.storage.state !== "failing") {
        console.warn("Kick Chain could not keep its data in this browser: " +
                     (error && error.message ? error.message : error));
        this.setState("failing");
      }
    }
  }

  // --- Downloads ---------------------------------------------------------------------------------

  class DownloadError extends Error {}

  // The file's bytes, `onBytes` told of every chunk; a failure, or a stall of STALL_MS, throws.
  async function download(name, onBytes) {
    const abort = new AbortController();
    let timer = setTimeout(() => abort.abort(), STALL_MS);
    const stalled = () => {
      clearTimeout(timer);
      timer = setTimeout(() => abort.abort(), STALL_MS);
    };
    try {
      const response = await fetch(name, {signal: abort.signal});
      if (!response.ok) {
        throw new DownloadError(name + ": HTTP " + response.status);
      }
      if (!response.body || !response.body.getReader) {
        const whole = new Uint8Array(await response.arrayBuffer());
        onBytes(whole.length);
        return whole;
      }
      const reader = response.body.getReader();
      const parts = [];
      let length = 0;
      for (;;) {
        const {done, value} = await reader.read();
        if (done) {
          break;
        }
        stalled();
        parts.push(value);
        length += value.length;
        onBytes(value.length);
      }
      const bytes = new Uint8Array(length);
      let at = 0;
      for (const part of parts) {
        bytes.set(part, at);
        at += part.length;
      }
      return bytes;
    } catch (e) {
      if (e instanceof DownloadError) {
        throw e;
      }
      throw new DownloadError(name + ": " + (abort.signal.aborted ? "no data for " +
                                             STALL_MS / 1000 + " s" : e.message || e));
    } finally {
      clearTimeout(timer);
    }
  }

  // The game's two big files with one progress bar; their sizes come from kickchain-files.json,
  // which the build writes.
  async function downloadGame() {
    const sizes = await download("kickchain-files.json", () => {}).then(
      (bytes) => JSON.parse(new TextDecoder().decode(bytes)).sizes);
    const names = ["kickchain.wasm", "kickchain.data"];
    page.musicBytes = sizes["kickchain-music.data"] || 0;
    const total = names.reduce((sum, n) => sum + (sizes[n] || 0), 0) || 1;
    let loaded = 0;
    showProgress(0);
    const [wasm, data] = await Promise.all(names.map((n) => download(n, (count) => {
      loaded += count;
      showProgress(loaded / total);
    })));
    return {wasm, data};
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = src;
      script.async = false;
      script.onload = resolve;
      script.onerror = () => reject(new DownloadError(src));
      document.body.appendChild(script);
    });
  }

  function downloadFailed(why) {
    page.state = "failed";
    console.error("Kick Chain could not download its files: " + why);
    say(text("downloadFailed", why), text("retry"), reload);
  }

  function fail(why) {
    page.state = "failed";
    console.error("Kick Chain could not start: " + why);
    say(text("startFailed", why), text("retry"), reload);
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

  // The picture: a lost WebGL context pauses the run and says so; a restored one draws again.
  function watchThePicture() {
    canvas.addEventListener("webglcontextlost", () => {
      if (page.state === "running") {
        page.picture = "lost";
        say(text("contextLost"), text("reload"), reload);
      }
    });
    canvas.addEventListener("webglcontextrestored", () => {
      if (page.state === "running") {
        page.picture = "restored";
        status.classList.add("hidden");
      }
    });
  }

  // The music, after the first frame: a track still to come plays as silence until it is in. A
  // failed download is tried again, a little later each time.
  async function fetchMusic(files) {
    page.music = "loading";
    for (let attempt = 0; attempt < MUSIC_TRIES; ++attempt) {
      try {
        const music = await download("kickchain-music.data", () => {});
        files.music = music;
        await loadScript("kickchain-music.data.js");
        page.music = "in";
        return;
      } catch (e) {
        console.warn("Kick Chain plays without its music for now: " + (e.message || e));
        await sleep(RETRY_FIRST_MS * 5 * 2 ** attempt);
      }
    }
    page.music = "failed";
  }

  // After the first frame, never in its way: the offline copy and the browser's promise to keep
  // the player's data.
  function settleIn() {
    if ("serviceWorker" in navigator && window.isSecureContext) {
      navigator.serviceWorker.register("kickchain-sw.js").catch((e) =>
        console.warn("Kick Chain will not start offline: " + (e && e.message ? e.message : e)));
    }
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then((kept) => {
        page.storage.persistent = kept;
      }, () => {});
    }
  }

  async function start() {
    page.state = "loading";
    say(text("loading"));
    const folder = openDatabase().then(async (db) => new DataFolder(db, db ? await readFiles(db) : []));
    let files;
    try {
      files = await downloadGame();
    } catch (e) {
      downloadFailed(e.message || String(e));
      return;
    }
    if (page.state !== "loading") {
      return;
    }
    const Module = {
      arguments: optionsFromAddress(),
      canvas: canvas,
      // The downloads above hand their bytes over instead of fetching them again.
      getPreloadedPackage: (name) =>
        (name.endsWith("kickchain-music.data") ? files.music : files.data).buffer,
      instantiateWasm: (imports, done) => {
        WebAssembly.instantiate(files.wasm, imports).then(
          (result) => done(result.instance, result.module),
          (e) => fail("its WebAssembly did not load (" + (e && e.message ? e.message : e) + ")"));
        return {};
      },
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
      onAbort: (what) => {
        page.state = "failed";
        say(text("stopped", String(what)), text("reload"), reload);
      },
      kcPage: {
        ready() {
          page.state = "running";
          status.classList.add("hidden");
          // The offline copy is made after the music is in: its files then come from the
          // browser's cache rather than over the line a second time.
          fetchMusic(files).then(settleIn);
        },
        ended() {
          page.state = "ended";
          say(text("ended"), text("reload"), reload);
        },
        failed: fail,
      },
    };
    window.Module = Module;
    watchThePicture();
    window.addEventListener("pagehide", (e) => {
      if (page.state === "running") {
        Module._kc_leave_page(e.persisted ? 1 : 0);
      }
    });
    page.dump = (items) =>
      JSON.parse(Module.ccall("kc_dump", "string", ["string"], [JSON.stringify(items)]));
    page.frameStats = (reset) =>
      JSON.parse(Module.ccall("kc_frame_stats", "string", ["number"], [reset ? 1 : 0]));
    page.widgets = () => JSON.parse(Module.ccall("kc_widgets", "string", [], []));
    page.nextGoalOnScreen = () =>
      JSON.parse(Module.ccall("kc_next_goal_on_screen", "string", [], []));
    try {
      await loadScript("kickchain.data.js");
      await loadScript("kickchain.js");
    } catch (e) {
      downloadFailed(e.message || String(e));
    }
  }

  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  // Safari's pinch zoom comes as gesture events, which touch-action does not stop.
  document.addEventListener("gesturestart", (e) => e.preventDefault());

  holdTheGame().then((held) => {
    if (held) {
      ownTheGame();
      start();
      return;
    }
    page.state = "refused";
    // Never the id of the tab that plays (a duplicated tab would have it), so that "Play here"
    // makes the owner record this tab's.
    if (readOwner() && readOwner().id === tabId) {
      tabId = newTabId();
    }
    console.warn("Kick Chain is already open in another tab of this browser");
    say(text("refused"), text("playHere"), takeTheGameOver);
  });
})();
