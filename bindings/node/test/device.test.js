'use strict';
// Asking the keyboards, the support list and the firmware upgrade, with the
// calls that wait on a device also run off the event loop.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const velmor = require('..');

velmor.useSimulator();

const ARCUS = { model: 'VMAR87', vid: 0x7E57, pid: 0x1087, firmwareBuild: '2025/9/3 10:20:30' };

function image(t, bytes) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmor-node-upgrade-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const file = path.join(dir, 'firmware.bin');
  fs.writeFileSync(file, Buffer.from(Array.from({ length: bytes }, (_, i) => (i * 7) % 256)));
  return file;
}

// The simulated keyboard has its upgrade device on Linux only.
const UPGRADE = { skip: process.platform === 'win32' && 'the simulated keyboard has no upgrade device on Windows' };

function pick(keyboard) {
  return { model: keyboard.model, vid: keyboard.vid, pid: keyboard.pid, firmwareBuild: keyboard.firmwareBuild };
}

test('one keyboard is asked by its path; a path that names none does not answer', () => {
  const [first] = velmor.keyboardPaths();
  assert.deepEqual(pick(velmor.keyboard(first)), ARCUS);
  assert.deepEqual(velmor.keyboard('/dev/hidraw99#mi_02'), { path: '/dev/hidraw99#mi_02', answered: false });
});

test('the support list holds the simulated ids', () => {
  const ids = velmor.supportedKeyboards().map((row) => `${row.vid}:${row.pid}`);
  assert.ok(ids.includes(`${0x7E57}:${0x1087}`) && ids.includes(`${0x7E58}:${0x4104}`));
});

test('the Promise forms give what the others give, and let the event loop run meanwhile', async () => {
  let ticks = 0;
  const ticking = setInterval(() => { ticks += 1; }, 0);
  const found = await velmor.keyboardsAsync();
  clearInterval(ticking);
  assert.ok(ticks > 0);
  assert.deepEqual(found, velmor.keyboards());
  assert.deepEqual(await velmor.keyboardPathsAsync(), velmor.keyboardPaths());
  assert.deepEqual(pick(await velmor.keyboardAsync(found[0].path)), ARCUS);
});

test('calls wait for each other: Promise forms queue, a direct call meanwhile is refused', async () => {
  const both = Promise.all([velmor.keyboardsAsync(), velmor.keyboardsAsync()]);
  assert.throws(() => velmor.keyboards(), /running off the event loop/);
  const [first, second] = await both;
  assert.deepEqual(first, second);
  assert.equal(velmor.keyboards().length, 2);
});

test('the firmware upgrade reports its progress, directly and as a Promise', UPGRADE, async (t) => {
  for (const upgrade of [velmor.upgradeFirmware, velmor.upgradeFirmwareAsync]) {
    const seen = [];
    const device = velmor.upgradeHandle(velmor.keyboardPaths()[0]);
    try {
      await upgrade(device.handle, image(t, 48 * 20), { progress: (total, done) => seen.push([total, done]) });
    } finally {
      device.close();
    }
    assert.equal(seen.length, 20);
    assert.deepEqual(seen.at(-1), [20, 20]);
  }
});

test('an empty, missing or too large image is refused before anything is sent', UPGRADE, (t) => {
  const device = velmor.upgradeHandle(velmor.keyboardPaths()[0]);
  t.after(() => device.close());
  const empty = image(t, 0);
  const large = image(t, velmor.FIRMWARE_IMAGE_MAX_SIZE + 1);
  for (const [file, message] of [[empty, /is empty/], [large, /at most 524288 fit/], [path.dirname(empty), /not a file/]]) {
    assert.throws(() => velmor.upgradeFirmware(device.handle, file, { progress: () => assert.fail('sent') }),
      (error) => error instanceof velmor.FirmwareUpgradeError && error.result === velmor.UpgradeResult.NOT_SENT &&
        message.test(error.message) && /NOT_SENT/.test(error.message));
  }
  assert.throws(() => velmor.upgradeFirmware(device.handle, path.join(empty, 'none')), { code: 'ENOTDIR' });
  assert.throws(() => velmor.upgradeFirmware(device.handle, empty, { finishMode: 7 }), RangeError);
  assert.throws(() => velmor.upgradeFirmware(device.handle, empty, { finish: 1 }), /no option finish/);
});

test('a progress function that throws is called no more, and its error is thrown after the transfer', UPGRADE, async (t) => {
  for (const upgrade of [velmor.upgradeFirmware, velmor.upgradeFirmwareAsync]) {
    const calls = [];
    const device = velmor.upgradeHandle(velmor.keyboardPaths()[0]);
    try {
      await assert.rejects(async () => upgrade(device.handle, image(t, 48 * 40), { progress: (total, done) => {
        calls.push(done);
        throw new Error(`stopped at ${done}`);
      } }), /stopped at 1/);
    } finally {
      device.close();
    }
    assert.deepEqual(calls, [1]);
  }
});

test('every upgrade result has its name', () => {
  assert.deepEqual(Object.values(velmor.UpgradeResult), [0, -1, 100, 101, 102, 103, 104]);
  for (const [name, result] of Object.entries(velmor.UpgradeResult)) {
    const error = new velmor.FirmwareUpgradeError(result);
    assert.equal(error.result, result);
    assert.match(error.message, new RegExp(`\\(${name}\\)$`));
  }
});
