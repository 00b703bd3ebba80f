// Runs inside the game's module before it starts: the saved data and the fonts a language needs.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  // The saved data: an IndexedDB mirror of /save, read back in before the game opens its store.
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('saved-data');
  FS.syncfs(true, function(err) {
    if (err) console.error('Reading the saved data from IndexedDB failed: ' + err);
    removeRunDependency('saved-data');
  });
  // A shared run the page was given, read by the game as a replay file.
  var shared = Module.replayFile;
  if (shared && shared.bytes) FS.writeFile(shared.path, shared.bytes);
  if (shared && shared.address) {
    addRunDependency('shared run');
    fetch(shared.address).then(function(response) {
      if (!response.ok) throw new Error(response.status);
      return response.arrayBuffer();
    }).then(function(data) {
      FS.writeFile(shared.path, new Uint8Array(data));
    }).catch(function(e) {
      console.warn('The shared run ' + shared.address + ' was not fetched: ' + e);  // the game says so
    }).finally(function() {
      removeRunDependency('shared run');
    });
  }
  // A font the page already knows it needs comes while the rest downloads (otherwise the game
  // fetches it itself, waiting, when its language first draws).
  (Module.fontsToFetch || []).forEach(function(file) {
    var id = 'font ' + file;
    addRunDependency(id);
    fetch('fonts/' + file).then(function(response) {
      if (!response.ok) throw new Error(response.status);
      return response.arrayBuffer();
    }).then(function(data) {
      FS.mkdirTree('/fonts');
      FS.writeFile('/fonts/' + file, new Uint8Array(data));
    }).catch(function(e) {
      console.warn('Font ' + file + ' not fetched: ' + e);
    }).finally(function() {
      removeRunDependency(id);
    });
  });
});
