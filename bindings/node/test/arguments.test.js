'use strict';
// Whatever the caller passes, the module throws a TypeError or RangeError
// naming the argument; nothing wrong reaches koffi, which would take a number
// for an address and end the process.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const velmor = require('..');

velmor.useSimulator();
velmor.onDiagnostic(null);

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmor-node-arguments-'));
test.after(() => fs.rmSync(dir, { recursive: true, force: true }));
const profiles = new velmor.ProfileFile(path.join(dir, 'profiles.xml')).create();
profiles.addProfile('1', 'Gaming');
const macros = new velmor.MacroFile(path.join(dir, 'macros.xml')).create();
macros.addMacro('1', 'Burst');
const engine = new velmor.LightingEngine('reactiveKey');

// Values of every kind; each argument below is tried with all those its kind
// does not take.
const WRONG = [42, -1.5, null, {}, [], true, 'text', () => 0];
const TAKES = {
  text: (value) => typeof value === 'string',
  options: (value) => typeof value === 'object' && value !== null && !Array.isArray(value),
  list: Array.isArray,
  effect: () => false,
  integer: Number.isInteger,
  // The upgrade's device: a descriptor on Linux; on Windows a HANDLE, which
  // the module hands to koffi as it is.
  handle: process.platform === 'win32' ? () => true : Number.isInteger,
  receiver: (value) => typeof value === 'function' || value === null,
  buffer: () => false,
};

// name, call with the given arguments, the valid arguments and their kinds.
const CALLS = [
  ['new ProfileFile', (a) => new velmor.ProfileFile(...a), ['p.xml'], ['text']],
  ['new MacroFile', (a) => new velmor.MacroFile(...a), ['m.xml'], ['text']],
  ['ProfileFile.addProfile', (a) => profiles.addProfile(...a), ['2', 'Work'], ['text', 'text']],
  ['ProfileFile.addLight', (a) => profiles.addLight(...a), ['1', { effect: 'rowRipple' }], ['text', 'options']],
  ['ProfileFile.light', (a) => profiles.light(...a), ['1', 'rowRipple'], ['text', 'effect']],
  ['MacroFile.addMacro', (a) => macros.addMacro(...a), ['2', 'Rapid'], ['text', 'text']],
  ['MacroFile.addEvents', (a) => macros.addEvents(...a), ['1', [{ keyCode: 4 }]], ['text', 'list']],
  ['MacroFile.events', (a) => macros.events(...a), ['1'], ['text']],
  ['onboardBlock', (a) => velmor.onboardBlock(...a), [[{ keyCode: 4 }]], ['list']],
  ['new LightingEngine', (a) => new velmor.LightingEngine(...a), ['staticLight', {}], ['effect', 'options']],
  ['LightingEngine.press', (a) => engine.press(...a), [3, 8], ['integer', 'integer']],
  ['onDiagnostic', (a) => velmor.onDiagnostic(...a), [() => 0], ['receiver']],
  ['keyboard', (a) => velmor.keyboard(...a), ['/dev/hidraw0'], ['text']],
  ['keyboardAsync', (a) => velmor.keyboardAsync(...a), ['/dev/hidraw0'], ['text']],
  ['upgradeHandle', (a) => velmor.upgradeHandle(...a), ['/dev/hidraw0'], ['text']],
  ['upgradeFirmware', (a) => velmor.upgradeFirmware(...a), [3, 'f.bin', {}], ['handle', 'text', 'options']],
  ['upgradeFirmwareAsync', (a) => velmor.upgradeFirmwareAsync(...a), [3, 'f.bin', {}],
    ['handle', 'text', 'options']],
  ['ProfileFile.hasProfile', (a) => profiles.hasProfile(...a), ['1'], ['text']],
  ['ProfileFile.renameProfile', (a) => profiles.renameProfile(...a), ['1', 'Gaming'], ['text', 'text']],
  ['ProfileFile.deleteProfile', (a) => profiles.deleteProfile(...a), ['9'], ['text']],
  ['ProfileFile.boundKeys', (a) => profiles.boundKeys(...a), ['1'], ['text']],
  ['ProfileFile.binding', (a) => profiles.binding(...a), ['1', '4'], ['text', 'text']],
  ['ProfileFile.boundMacroEvents', (a) => profiles.boundMacroEvents(...a), ['1', '0'], ['text', 'text']],
  ['ProfileFile.loadOnboard', (a) => profiles.loadOnboard(...a), ['1', Buffer.alloc(12288), ['keys']],
    ['text', 'buffer', 'list']],
  ['MacroFile.hasMacro', (a) => macros.hasMacro(...a), ['1'], ['text']],
  ['MacroFile.renameMacro', (a) => macros.renameMacro(...a), ['1', 'Burst'], ['text', 'text']],
  ['MacroFile.deleteMacro', (a) => macros.deleteMacro(...a), ['9'], ['text']],
];

function refused(call, args, label) {
  assert.throws(() => call(args), (error) => {
    assert.ok(error instanceof TypeError || error instanceof RangeError, `${label}: ${error}`);
    return true;
  }, label);
}

test('every public function refuses a value of the wrong kind in each argument', () => {
  for (const [name, call, valid, kinds] of CALLS) {
    kinds.forEach((kind, i) => {
      for (const value of WRONG.filter((wrong) => !TAKES[kind](wrong))) {
        const args = valid.slice();
        args[i] = value;
        refused(call, args, `${name} argument ${i} = ${JSON.stringify(value)}`);
      }
    });
  }
  velmor.onDiagnostic(null);
});

test('the errors name the argument', () => {
  assert.throws(() => profiles.addProfile(2, 'Work'), { name: 'TypeError', message: /^index must be a string/ });
  assert.throws(() => new velmor.ProfileFile(42), { message: /^file must be a string/ });
  assert.throws(() => macros.events(1), { message: /^key must be a string/ });
  assert.throws(() => new velmor.LightingEngine('staticLight', { model: 5 }), { message: /^model must be a string/ });
  assert.throws(() => new velmor.LightingEngine('staticLight', { model: null }), { message: /did not answer/ });
  assert.throws(() => engine.press(2 ** 32 + 3, 8), { name: 'RangeError', message: /^row must be/ });
});

test('colours, directions, key codes and delays outside their ranges are refused', () => {
  const lights = [
    [{ colour: [300, -5, 999] }, RangeError], [{ colour: [10, 20] }, RangeError], [{ colour: '#fff' }, TypeError],
    [{ background: [0, 0, 256] }, RangeError], [{ direction: 99 }, RangeError], [{ multicolour: 1 }, TypeError],
    [{ keyCount: -1 }, RangeError],
  ];
  for (const [settings, error] of lights) {
    assert.throws(() => new velmor.LightingEngine('staticLight', settings), error, JSON.stringify(settings));
  }
  const events = [
    [{ keyCode: 99999 }, RangeError], [{ keyCode: 0 }, RangeError], [{ keyCode: 4, delay: -5 }, RangeError],
    [{ keyCode: 4, delay: 65536 }, RangeError], [{ keyCode: 515, mouse: true }, RangeError],
    [{ keyCode: '4' }, TypeError], [{}, TypeError], [{ keyCode: 4, down: 'up' }, TypeError],
  ];
  for (const [event, error] of events) assert.throws(() => velmor.onboardBlock([event]), error, JSON.stringify(event));
  assert.deepEqual([...velmor.onboardBlock([{ keyCode: 255 }, { keyCode: 520, mouse: true, down: false,
    delay: 65535 }]).subarray(0, 8)], [255, 0x10, 0xFF, 0xFF, 4, 0x01, 0, 0]);
});

test('a misspelt option is an error, not ignored', () => {
  assert.throws(() => new velmor.LightingEngine('staticLight', { color: [1, 2, 3] }),
    { name: 'TypeError', message: /no option color/ });
  assert.throws(() => profiles.addLight('1', { effect: 'staticLight', multicolor: true }), /no option multicolor/);
  assert.throws(() => velmor.onboardBlock([{ keycode: 4 }]), /no option keycode/);
});

test('onDiagnostic with no receiver is refused at once', () => {
  assert.throws(() => velmor.onDiagnostic(), TypeError);
  assert.doesNotThrow(() => velmor.keyboards());
});
