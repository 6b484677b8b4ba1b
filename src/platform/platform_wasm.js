// platform_wasm.js - the console host behind platform_wasm.cpp, linked into
// the module as an Emscripten JavaScript library.
//
// The host is Module.terminal when whoever starts the module gives one (the
// page does), or else node's standard streams, read and written as raw bytes
// with no text decoding and nothing added at the end. A terminal has:
//   isOpen(stream), isCharDevice(stream)     streams 0, 1 and 2
//   read(stream, bytes)   fills some of the Uint8Array, returns the count
//                         (0 at the end of input) or minus a report code
//   write(stream, bytes)  returns the count written or minus a report code
//   open(path)            a stream to read the named file from, or minus a
//                         report code, 336 for a directory (a page has no
//                         files: it may leave it out)
//   close(stream)
//   moduleName()          the file name a failure report gives
//   exit(status)          ends the run; never returns

mergeInto(LibraryManager.library, {
  $contourHost: function() {
    if (Module['terminal']) return Module['terminal'];
    var fs = require('fs');
    // errno names in the numbering of the console reports, as the POSIX
    // program translates them; any other failure is a read or write fault.
    var codes = {ENOENT: 2, EMFILE: 4, ENFILE: 4, EACCES: 5, EPERM: 5, EBADF: 6,
                 ENOSPC: 112, EDQUOT: 112, EFBIG: 112, EPIPE: 232};
    var pause = new Int32Array(new SharedArrayBuffer(4));
    // A descriptor left non-blocking by whoever started us is waited on, as
    // a blocking one would be.
    function call(fault, operation) {
      for (;;) {
        try {
          return operation();
        } catch (e) {
          if (e.code === 'EAGAIN') Atomics.wait(pause, 0, 0, 1);
          else if (e.code !== 'EINTR') return -(codes[e.code] || fault);
        }
      }
    }
    function stat(stream) {
      try { return fs.fstatSync(stream); } catch (e) { return null; }
    }
    function view(bytes) { return Buffer.from(bytes.buffer, bytes.byteOffset, bytes.length); }
    return Module['terminal'] = {
      isOpen: function(stream) { return stat(stream) !== null; },
      samePlace: function(a, b) {
        var first = stat(a), second = stat(b);
        return first !== null && second !== null && first.dev === second.dev &&
               first.ino === second.ino;
      },
      isCharDevice: function(stream) {
        var info = stat(stream);
        return info !== null && info.isCharacterDevice();
      },
      read: function(stream, bytes) {
        return call(30, function() { return fs.readSync(stream, view(bytes), 0, bytes.length, null); });
      },
      write: function(stream, bytes) {
        return call(29, function() { return fs.writeSync(stream, view(bytes), 0, bytes.length); });
      },
      open: function(path) {
        return call(30, function() {
          var stream = fs.openSync(path, 'r');
          if (fs.fstatSync(stream).isDirectory()) {
            fs.closeSync(stream);
            return -336;  // directory_code of platform.h
          }
          return stream;
        });
      },
      close: function(stream) { try { fs.closeSync(stream); } catch (e) {} },
      moduleName: function() { return require('path').basename(process.argv[1] || 'contour-area.js'); },
      exit: function(status) { process.exit(status); },
    };
  },

  contour_host_read__deps: ['$contourHost'],
  contour_host_read: function(stream, buffer, size) {
    return contourHost().read(stream, HEAPU8.subarray(buffer, buffer + size));
  },
  contour_host_write__deps: ['$contourHost'],
  contour_host_write: function(stream, bytes, size) {
    return contourHost().write(stream, HEAPU8.slice(bytes, bytes + size));
  },
  contour_host_open__deps: ['$contourHost'],
  contour_host_open: function(path) {
    var host = contourHost();
    if (!host.open) return -2;
    var end = path;
    while (HEAPU8[end]) end++;
    return host.open(new TextDecoder().decode(HEAPU8.subarray(path, end)));
  },
  contour_host_close__deps: ['$contourHost'],
  contour_host_close: function(stream) {
    var host = contourHost();
    if (host.close) host.close(stream);
  },
  contour_host_is_open__deps: ['$contourHost'],
  contour_host_is_open: function(stream) { return contourHost().isOpen(stream); },
  contour_host_same_place__deps: ['$contourHost'],
  contour_host_same_place: function(a, b) {
    var host = contourHost();
    return host.samePlace ? host.samePlace(a, b) : false;
  },
  contour_host_is_char_device__deps: ['$contourHost'],
  contour_host_is_char_device: function(stream) { return contourHost().isCharDevice(stream); },
  contour_host_module_name__deps: ['$contourHost'],
  contour_host_module_name: function(name, size) {
    var text = contourHost().moduleName();
    var length = Math.min(text.length, size - 1);
    for (var i = 0; i < length; i++) HEAPU8[name + i] = text.charCodeAt(i) & 0xFF;
    HEAPU8[name + length] = 0;
    return length;
  },
  contour_host_exit__deps: ['$contourHost'],
  contour_host_exit: function(status) { contourHost().exit(status); },

  // The return address of the wasm function that calls this, level frames
  // up: the byte offset in the module of the call it will return to, as the
  // engine's stack trace gives it ("wasm-function[12]:0x1a2b"). It is the same
  // on every run and different for every call site. An engine whose traces
  // carry no offsets gives 0.
  emscripten_return_address__deps: [],
  emscripten_return_address: function(level) {
    var frames = new Error().stack.split('\n');
    var seen = 0;
    for (var i = 0; i < frames.length; i++) {
      var match = /wasm-function\[\d+\]:0x([0-9a-fA-F]+)/.exec(frames[i]);
      if (match && seen++ === level + 1) return parseInt(match[1], 16);
    }
    return 0;
  },
});
