'use strict';
// The module as an Electron or Node application uses it, on the simulated
// keyboards (VELMOR_LIBRARY and VELMOR_SIMULATOR name the build's files).
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const velmor = require('..');

velmor.useSimulator();
velmor.onDiagnostic(null);

function scratch() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmor-node-'));
  test.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  return dir;
}

test('version is the library text', () => {
  assert.match(velmor.version(), /^V_1\.0\.9\.\d{8}$/);
});

test('keyboards are the two simulated ones, with their identity and model', () => {
  const found = velmor.keyboards();
  assert.deepEqual(found.map((k) => [k.model, k.vid, k.pid, k.firmwareBuild]), [
    ['VMAR87', 0x7E57, 0x1087, '2025/9/3 10:20:30'],
    ['VMTN104', 0x7E58, 0x4104, '2025/6/21 09:15:00'],
  ]);
  const table = velmor.models();
  assert.deepEqual(found.map((k) => table[k.model].keyCount), [87, 104]);
});

// Mixing at full level may lose the last bit of a channel.
const close = (colour, expected) => colour.every((channel, i) => Math.abs(channel - expected[i]) <= 1);

test('a lighting frame shows the static colour on every cell, and a press lights its key', () => {
  const still = new velmor.LightingEngine('staticLight', { colour: [10, 200, 30] }).frame();
  assert.equal(still.length, velmor.GRID_ROWS);
  assert.ok(still.flat().every((colour) => close(colour, [10, 200, 30])));
  const ripple = new velmor.LightingEngine(velmor.EFFECTS.rowRipple, { colour: [255, 0, 0], background: [0, 0, 40] });
  const resting = ripple.frame()[3][8];
  ripple.press(3, 8);
  const frames = Array.from({ length: 6 }, () => ripple.frame());
  assert.ok(frames.some((frame) => String(frame[3][8]) !== String(resting)));
  assert.throws(() => ripple.press(6, 0), (error) => error.status === velmor.Status.BAD_ARGUMENT);
  assert.throws(() => new velmor.LightingEngine('ripple'), RangeError);
});

test('a store round: a profile light and macro events come back as stored', () => {
  const dir = scratch();
  const profiles = new velmor.ProfileFile(path.join(dir, 'profiles.xml')).create();
  profiles.addProfile('1', 'Gaming');
  profiles.addLight('1', { effect: 'rowRipple', colour: [0, 170, 255], multicolour: true });
  assert.deepEqual(profiles.profiles(), [['1', 'Gaming']]);
  assert.deepEqual(profiles.light('1', 'rowRipple'),
    { effect: 7, colour: [0, 170, 255], background: [0, 0, 0], multicolour: true, direction: 0 });
  assert.throws(() => profiles.light('1', 'twinkle'), (error) => error.status === velmor.Status.NOT_FOUND);

  const macros = new velmor.MacroFile(path.join(dir, 'macros.xml')).create();
  macros.addMacro('1', 'Burst');
  const events = [{ keyCode: 4, down: true, delay: 10, mouse: false, name: 'A', mark: '' },
    { keyCode: 513, down: false, delay: 300, mouse: true, name: 'Left Click Up', mark: '' }];
  macros.addEvents('1', events);
  assert.deepEqual(macros.events('1'), events);
  assert.throws(() => macros.addEvents('9', events), (error) => error.status === velmor.Status.NOT_FOUND);
});

test('the onboard block holds one 4-byte record per event, then zeros', () => {
  const block = velmor.onboardBlock([{ keyCode: 4, delay: 10 }, { keyCode: 4, down: false, delay: 300 }]);
  assert.equal(block.length, velmor.ONBOARD_MACRO_BLOCK_SIZE);
  assert.deepEqual([...block.subarray(0, 8)], [4, 0x10, 0x01, 0x2C, 4, 0x00, 0, 0]);
  assert.ok(block.subarray(8).every((byte) => byte === 0));
  assert.deepEqual([...velmor.onboardBlock([])], new Array(velmor.ONBOARD_MACRO_BLOCK_SIZE).fill(0));
});

test('diagnostic lines reach a receiver when asked', () => {
  const lines = [];
  velmor.onDiagnostic((text) => lines.push(text));
  velmor.keyboards();
  velmor.onDiagnostic(null);
  assert.ok(lines.length > 0);
});
