// Runs before the game's main: the data folder on IndexedDB (copied into memory first, so the
// game reads its saved progress as from a disk), and copied back after each save (KeepFiles)
// and when the page is hidden. A browser that refuses the storage (private mode, no quota)
// leaves the game playing without saving, said once on the page.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  const home = "/data";
  ENV.XDG_DATA_HOME = home;
  ENV.XDG_STATE_HOME = "/state";
  FS.mkdir(home);
  let keeping = false, again = false, refused = false;
  function refuse(why) {
    if (refused) return;
    refused = true;
    Module.gvStorageProblem = "Progress cannot be saved in this browser (" + why + ")";
    if (Module.onStorageProblem) Module.onStorageProblem(Module.gvStorageProblem);
  }
  Module.gvKeepFiles = function () {
    if (refused) return;
    if (keeping) { again = true; return; }
    keeping = true;
    FS.syncfs(false, function (err) {
      keeping = false;
      if (err) refuse(String(err && (err.message || err.name) || err));
      else if (Module.onFilesKept) Module.onFilesKept();
      if (again) { again = false; Module.gvKeepFiles(); }
    });
  };
  try {
    if (typeof indexedDB === "undefined" || !indexedDB) throw new Error("no IndexedDB");
    FS.mount(IDBFS, {}, home);
  } catch (e) {
    refuse(String(e.message || e));
    return;
  }
  addRunDependency("gulliver-data");
  FS.syncfs(true, function (err) {
    if (err) {
      // The folder stays in memory: the game plays and keeps nothing.
      try { FS.unmount(home); } catch (e) {}
      try { FS.mkdir(home); } catch (e) {}
      refuse(String(err && (err.message || err.name) || err));
    }
    removeRunDependency("gulliver-data");
  });
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") Module.gvKeepFiles();
  });
  window.addEventListener("pagehide", function () { Module.gvKeepFiles(); });
});
