'use strict';
// Renaming and deleting profiles and macros, the onboard conversions, and
// the one lighting engine of the process.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const velmor = require('..');

velmor.useSimulator();

function files(t) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmor-node-store-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const profiles = new velmor.ProfileFile(path.join(dir, 'profiles.xml')).create();
  profiles.addProfile('1', 'Gaming');
  const macros = new velmor.MacroFile(path.join(dir, 'macros.xml')).create();
  macros.addMacro('1', 'Burst');
  return { profiles, macros };
}

test('profiles are listed, renamed and deleted', (t) => {
  const { profiles } = files(t);
  profiles.addProfile('2', 'Work');
  profiles.renameProfile('2', 'Office');
  profiles.deleteProfile('1');
  assert.deepEqual(profiles.profiles(), [['2', 'Office']]);
  assert.equal(profiles.hasProfile('1'), false);
});

test('macros are listed, renamed and deleted; a missing one is not found', (t) => {
  const { macros } = files(t);
  macros.renameMacro('1', 'Rapid');
  assert.deepEqual(macros.macros(), [['1', 'Rapid']]);
  macros.deleteMacro('1');
  assert.equal(macros.hasMacro('1'), false);
  assert.throws(() => macros.deleteMacro('1'), (error) => error.status === velmor.Status.NOT_FOUND);
  assert.throws(() => macros.renameMacro('1', 'x'), (error) => error.status === velmor.Status.NOT_FOUND);
});

test('the onboard memory becomes the profile; its raw bytes reach the diagnostics escaped', (t) => {
  const { profiles } = files(t);
  const memory = Buffer.alloc(velmor.ONBOARD_BUFFER_SIZE);
  velmor.onboardBlock([{ keyCode: 4, delay: 10 }, { keyCode: 4, down: false, delay: 300 }]).copy(memory, 1536 + 8);
  const keyEntry = 4 * (3 * 22 + 2); // the key at row 3, column 2 sends key code 5
  memory[keyEntry + 1] = 5;
  const lines = [];
  velmor.onDiagnostic((line) => lines.push(line));
  profiles.loadOnboard('1', memory);
  velmor.onDiagnostic(null);
  assert.deepEqual(profiles.boundMacroEvents('1', '0').map((e) => [e.keyCode, e.down]), [[4, true], [4, false]]);
  const bound = profiles.boundKeys('1');
  assert.equal(bound.length, 1);
  assert.equal(profiles.binding('1', bound[0]).keyCode, bound[0]);
  assert.ok(lines.some((line) => line.includes('\\x00')));
  assert.ok(lines.every((line) => !/[\x00-\x08\x0a-\x1f]/.test(line)));
  assert.throws(() => profiles.loadOnboard('1', Buffer.alloc(100)), RangeError);
  assert.throws(() => profiles.loadOnboard('1', memory, ['colours']), /no onboard part/);
});

test('a second lighting engine takes the library over and the first throws', () => {
  const first = new velmor.LightingEngine('staticLight', { colour: [1, 2, 3] });
  const second = new velmor.LightingEngine('staticLight', { colour: [90, 90, 90] });
  assert.throws(() => first.frame(), velmor.EngineReplacedError);
  assert.throws(() => first.press(3, 8), velmor.EngineReplacedError);
  assert.ok(second.frame()[0][0].every((channel) => Math.abs(channel - 90) <= 1));
});

// Each call that did not do what it says, with the status it throws; none
// touches the file that is there.
const failures = [
  ['create in a missing folder', (f, missing) => new velmor.ProfileFile(path.join(missing, 'p.xml')).create(),
    'NOT_WRITTEN'],
  ['add a profile to no file', (f, missing) => new velmor.ProfileFile(missing).addProfile('1', 'Gaming'), 'NOT_FOUND'],
  ['list no file', (f, missing) => new velmor.ProfileFile(missing).profiles(), 'NOT_FOUND'],
  ['a light for no profile', (f) => f.profiles.addLight('9', { effect: 'rowRipple' }), 'NOT_FOUND'],
  ['rename no profile', (f) => f.profiles.renameProfile('9', 'Work'), 'NOT_FOUND'],
  ['delete no profile', (f) => f.profiles.deleteProfile('9'), 'NOT_FOUND'],
  ['onboard into no file', (f, missing) => new velmor.ProfileFile(missing).loadOnboard('1',
    Buffer.alloc(velmor.ONBOARD_BUFFER_SIZE)), 'NOT_FOUND'],
  ['add a macro to no file', (f, missing) => new velmor.MacroFile(missing).addMacro('1', 'Burst'), 'NOT_FOUND'],
  ['rename no macro', (f) => f.macros.renameMacro('9', 'Rapid'), 'NOT_FOUND'],
  ['delete no macro', (f) => f.macros.deleteMacro('9'), 'NOT_FOUND'],
];
for (const [what, call, status] of failures) {
  test(`${what} throws ${status}, with the status in words`, (t) => {
    const f = files(t);
    const before = fs.readFileSync(f.profiles.path);
    const missing = path.join(path.dirname(f.profiles.path), 'missing');
    assert.throws(() => call(f, missing), (error) => error instanceof velmor.VelmorError &&
      error.status === velmor.Status[status] && error.text !== '' && error.message.includes(error.text));
    assert.deepEqual(fs.readFileSync(f.profiles.path), before);
  });
}

test('tests answer no for what is not there', (t) => {
  const { profiles, macros } = files(t);
  assert.equal(profiles.hasProfile('9'), false);
  assert.equal(new velmor.ProfileFile(path.join(path.dirname(profiles.path), 'none.xml')).hasProfile('1'), false);
  assert.equal(macros.hasMacro('9'), false);
  assert.equal(profiles.hasProfile('1') && macros.hasMacro('1'), true);
  profiles.loadOnboard('1', Buffer.alloc(velmor.ONBOARD_BUFFER_SIZE));
});
