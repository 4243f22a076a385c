'use strict';
// The library's diagnostic messages stay off standard output and reach the
// application as whole lines, as events or through its own receiver.
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const velmor = require('..');

velmor.useSimulator();

const QUIET = `
const velmor = require(${JSON.stringify(path.resolve(__dirname, '..'))});
velmor.useSimulator();
console.log('models:', velmor.keyboards().map((k) => k.model).join(' '));
new velmor.ProfileFile(process.argv[1]).create();
`;

test('nothing reaches standard output; NODE_DEBUG=velmor shows whole lines', (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmor-node-quiet-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const result = spawnSync(process.execPath, ['-e', QUIET, path.join(dir, 'p.xml')],
    { env: { ...process.env, NODE_DEBUG: 'velmor' }, encoding: 'utf8' });
  assert.equal(result.status, 0, result.stderr);
  assert.equal(result.stdout, 'models: VMAR87 VMTN104\n');
  const logged = result.stderr.split('\n').map((line) => line.replace(/^VELMOR \d+: /, ''));
  assert.ok(logged.includes('VM AR 87 01 VMAR87 V102 '), result.stderr);
  assert.ok(logged.some((line) => line.includes('Init over')), result.stderr);
});

test('pieces become one line per call; null restores the diagnostics events', () => {
  const received = [];
  velmor.onDiagnostic((line) => received.push(line));
  velmor.keyboards();
  assert.deepEqual(received, ['VM AR 87 01 VMAR87 V102 ', 'VM TN 104 01 VMTN104 V100 ']);
  velmor.onDiagnostic(null);
  const events = [];
  const listener = (line) => events.push(line);
  velmor.diagnostics.on('line', listener);
  velmor.keyboards();
  velmor.diagnostics.off('line', listener);
  assert.equal(received.length, 2);
  assert.deepEqual(events, ['VM AR 87 01 VMAR87 V102 ', 'VM TN 104 01 VMTN104 V100 ']);
});
