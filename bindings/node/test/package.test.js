'use strict';
// npm pack, with the manifest the build writes (VELMOR_NODE_MANIFEST: the
// module's, under the project's version), gives a package with the README,
// the licence, the declarations, the table of ranges and the examples, and
// without the tests, under the library's version.
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const velmor = require('..');

const MODULE = path.resolve(__dirname, '..');
const TRACKED = ['index.js', 'index.d.ts', 'package.json', 'package-lock.json', 'README.md', 'examples', 'scripts',
  'test', 'tsconfig.json'];

test('npm pack carries README, LICENSE, declarations, ranges and examples', (t) => {
  // Packed from a copy laid out as the checkout, so that the folder of the
  // module is not changed while the other tests read it.
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'velmor-node-pack-'));
  t.after(() => fs.rmSync(root, { recursive: true, force: true }));
  const copy = path.join(root, 'bindings', 'node');
  for (const name of TRACKED) fs.cpSync(path.join(MODULE, name), path.join(copy, name), { recursive: true });
  fs.copyFileSync(process.env.VELMOR_NODE_MANIFEST, path.join(copy, 'package.json'));
  fs.cpSync(path.join(MODULE, '..', '..', 'LICENSE'), path.join(root, 'LICENSE'));
  fs.cpSync(path.join(MODULE, '..', 'python', 'velmor', 'ranges.json'),
    path.join(root, 'bindings', 'python', 'velmor', 'ranges.json'));
  const npm = process.env.npm_execpath ? [process.execPath, process.env.npm_execpath] : ['npm'];
  const packed = spawnSync(npm[0], [...npm.slice(1), 'pack', '--json', '--pack-destination', root],
    { cwd: copy, encoding: 'utf8' });
  assert.equal(packed.status, 0, packed.stderr);
  const [pack] = JSON.parse(packed.stdout);
  // V_1.0.9.20250903 is version 1.0.9.
  assert.equal(pack.version, velmor.version().replace(/^V_(.*)\.[^.]*$/, '$1'));
  const files = pack.files.map((file) => file.path).sort();
  assert.deepEqual(files, ['LICENSE', 'README.md', 'examples/road.ts', 'index.d.ts', 'index.js', 'package.json',
    'ranges.json']);
  assert.deepEqual(fs.readdirSync(copy).filter((name) => ['LICENSE', 'ranges.json'].includes(name)), []);
});
