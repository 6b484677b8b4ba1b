// platform_wasm_start.js - appended to the module's script: run as a program
// (node contour-area.js), it starts the calculator on node's standard
// streams at once. Loaded any other way, the script only defines
// createContourArea, for the page to start runs with.
if (typeof module === 'object' && typeof require === 'function' && require.main === module)
  createContourArea();
