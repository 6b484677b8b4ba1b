// platform_wasm_start.js - appended to a module's script (contour-area.js,
// contour-areas.js): run as a program (node contour-area.js), it starts the
// program on node's standard streams and arguments at once. Loaded any other
// way, the script only defines the module's factory (createContourArea,
// createContourAreas), for the page to start runs with. Node's module.exports
// is that factory, whichever program this is.
if (typeof module === 'object' && typeof require === 'function' && require.main === module)
  module.exports();
