'use strict';
// Lighting frames: rows of colours and raw bytes, each the grid the step
// leaves, on the keys and on the side strip.
const test = require('node:test');
const assert = require('node:assert/strict');
const koffi = require('koffi');
const velmor = require('..');

velmor.useSimulator();
velmor.onDiagnostic(null);

// What CVelmorHid_lightColorMix gives now (it changes nothing), called here
// beside the module, which asks for whole frames.
koffi.struct('MixedColour', { red: 'int32_t', green: 'int32_t', blue: 'int32_t' });
const mix = koffi.load(process.env.VELMOR_LIBRARY).func('MixedColour CVelmorHid_lightColorMix(int32_t row, int32_t column)');
function shown() {
  return Array.from({ length: velmor.GRID_ROWS }, (_, row) => Array.from({ length: velmor.GRID_COLUMNS },
    (__, column) => { const c = mix(row, column); return [c.red, c.green, c.blue]; }));
}
const flat = (frame) => Buffer.from(frame.flat(2));

const CASES = [
  ['rowRipple', { colour: [255, 0, 0], background: [0, 0, 40], multicolour: true }, { 0: [3, 8], 9: [1, 15] }],
  ['reactiveKey', { background: [20, 24, 60], multicolour: true }, { 1: [0, 0], 2: [5, 21] }],
  ['autoRipple', {}, {}],
];

for (const [effect, settings, presses] of CASES) {
  test(`${effect}: rows of colours and raw frames are the grid each step leaves`, () => {
    const engine = new velmor.LightingEngine(effect, { ...settings, model: 'VMTN104' });
    const raw = new Set();
    for (let number = 0; number < 30; ++number) {
      if (presses[number]) engine.press(...presses[number]);
      if (number % 2) {
        assert.deepEqual(engine.frame(), shown());
      } else {
        const bytes = engine.frameBytes();
        assert.deepEqual(bytes, flat(shown()));
        raw.add(bytes.toString('hex'));
      }
    }
    assert.ok(raw.size > 1);
  });
}

test('a raw frame holds red, green, blue of each key, row after row', () => {
  const still = new velmor.LightingEngine('staticLight', { colour: [10, 200, 30] });
  assert.deepEqual(still.frameBytes(), Buffer.from(Array(velmor.GRID_ROWS * velmor.GRID_COLUMNS).fill([9, 199, 29]).flat()));
  const reactive = new velmor.LightingEngine('reactiveKey', { colour: [255, 0, 0] });
  reactive.press(2, 5);
  const bytes = reactive.frameBytes();
  const place = 3 * (2 * velmor.GRID_COLUMNS + 5);
  assert.ok(bytes[place] > 0);
  assert.equal(bytes.filter((byte) => byte !== 0).length, 1);
});

test('side frames show the side effect while the side light is on', () => {
  const engine = new velmor.LightingEngine('staticLight', { sideLight: true });
  engine.setSide('sideStatic', { colour: [0, 100, 200], background: [5, 5, 5], leds: 12 });
  const frame = engine.sideFrame();
  assert.equal(frame.length, velmor.SIDE_LEDS);
  assert.ok(frame.every((colour) => String(colour) === '0,99,199'));
  assert.deepEqual(engine.sideFrameBytes(), Buffer.from(Array(velmor.SIDE_LEDS).fill([0, 99, 199]).flat()));
  engine.setSide(velmor.SIDE_EFFECTS.sideBreathing, { multicolour: true });
  const breathing = Array.from({ length: 4 }, () => engine.sideFrame()[0]);
  assert.notDeepEqual(breathing[0], breathing[3]);

  const still = new velmor.LightingEngine('staticLight');
  still.setSide('sideBreathing', { multicolour: true });
  assert.equal(new Set(Array.from({ length: 4 }, () => still.sideFrameBytes().toString('hex'))).size, 1);
  assert.throws(() => still.setSide('sideStatic', { leds: 61 }), RangeError);
  assert.throws(() => still.setSide('wave'), RangeError);
  assert.throws(() => still.setSide('sideStatic', { led: 3 }), TypeError);
});

// The library's own list, read beside the module.
koffi.struct('ListedEffect', { type: 'int32_t', name: 'const char*' });
function listed(lister) {
  const count = [0];
  const table = koffi.load(process.env.VELMOR_LIBRARY).func(`const ListedEffect* ${lister}(_Out_ int32_t* count)`)(count);
  return koffi.decode(table, 'ListedEffect', count[0]).map((effect) => [effect.name, effect.type]);
}

test('the effects are the library\'s, by name in type order, and taken by name or number', () => {
  assert.deepEqual(Object.entries(velmor.EFFECTS), listed('velmor_KeyboardEffectNames'));
  assert.deepEqual(Object.entries(velmor.SIDE_EFFECTS), listed('velmor_SideEffectNames'));
  assert.equal(velmor.EFFECTS.rowRipple, 7);
  assert.ok(Object.isFrozen(velmor.EFFECTS));
  assert.equal(new velmor.LightingEngine(102).frame().length, velmor.GRID_ROWS);
  assert.throws(() => new velmor.LightingEngine(10), RangeError);
  assert.throws(() => new velmor.LightingEngine('sideWave'), RangeError);
});

test('requiring the module loads no library: useSimulator() may come after it', () => {
  const { spawnSync } = require('child_process');
  const run = spawnSync(process.execPath, ['-e',
    `const velmor = require(${JSON.stringify(require.resolve('..'))});` +
    'velmor.useSimulator(); if (velmor.EFFECTS.twinkle !== 9) process.exit(3);'], { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
});
