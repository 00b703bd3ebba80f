// Runs inside the game's module before it starts: the saved data, and the fonts on their way.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  // The saved data: an IndexedDB mirror of /save, read back in before the game opens its store.
  // Not sooner (preInit): files cannot be written before the game's memory exists.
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
});

// The fonts every language draws with, and those the page knows its language needs, are asked
// for once the game's code and data are here (so they do not share the line with them) and come
// while the game starts, but nothing waits for them: the first frames show no text, and the game
// takes them (Module.fontsHere) when it starts drawing texts. A font that did not come is asked
// for again, waiting, when a text needs it.
Module.preRun.push(function() {
  Module.fontsHere = Promise.all([@ZENTRAK_FIRST_FONT_NAMES@].concat(Module.fontsToFetch || []).map(function(file) {
    return fetch('fonts/' + file).then(function(response) {
      if (!response.ok) throw new Error(response.status);
      return response.arrayBuffer();
    }).then(function(data) {
      return {file: file, bytes: new Uint8Array(data)};
    }).catch(function(e) {
      console.warn('Font ' + file + ' not fetched: ' + e);
      return null;
    });
  })).then(function(fonts) {
    return fonts.filter(function(font) { return font !== null; });
  });
});
