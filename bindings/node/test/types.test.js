'use strict';
// The declarations (index.d.ts) pass `tsc --strict` on the TypeScript
// example, and the example, compiled, runs on the simulated keyboards.
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const MODULE = path.resolve(__dirname, '..');

test('the TypeScript example passes tsc --strict and runs', (t) => {
  const out = fs.mkdtempSync(path.join(os.tmpdir(), 'velmor-node-types-'));
  t.after(() => fs.rmSync(out, { recursive: true, force: true }));
  const tsc = require.resolve('typescript/bin/tsc');
  const typeRoots = path.dirname(path.dirname(require.resolve('@types/node/package.json')));
  const compiled = spawnSync(process.execPath, [tsc, '-p', path.join(MODULE, 'tsconfig.json'), '--strict',
    '--typeRoots', typeRoots, '--outDir', out], { encoding: 'utf8' });
  assert.equal(compiled.status, 0, compiled.stdout + compiled.stderr);
  // As an application requires it: by its package name.
  const modules = path.join(out, 'node_modules');
  fs.mkdirSync(modules);
  fs.symlinkSync(MODULE, path.join(modules, 'velmor'), 'dir');
  const run = spawnSync(process.execPath, [path.join(out, 'road.js'), '--simulate'], { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  for (const expected of ['VMAR87, firmware 2025/9/3 10:20:30', 'onboard block: 0410002304000000',
    'bound macro 0 has 2 events', 'firmware upgraded: 40 packets']) {
    assert.ok(run.stdout.includes(expected), `${expected}\n${run.stdout}`);
  }
});
