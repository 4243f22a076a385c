'use strict';
// npm pack takes no file from outside the module's folder, nor a symbolic
// link: the licence and the table of ranges shared with the Python package
// are copied in before packing (`copy`) and removed after it (`remove`).
const fs = require('fs');
const path = require('path');

const MODULE = path.resolve(__dirname, '..');
const FILES = { LICENSE: path.join(MODULE, '..', '..', 'LICENSE'),
  'ranges.json': path.join(MODULE, '..', 'python', 'velmor', 'ranges.json') };

for (const [name, source] of Object.entries(FILES)) {
  if (process.argv[2] === 'copy') fs.copyFileSync(source, path.join(MODULE, name));
  else fs.rmSync(path.join(MODULE, name), { force: true });
}
