'use strict';
// Workers of one process share the library: a call from one waits while
// another worker's call is in the library, instead of running beside it.
const test = require('node:test');
const assert = require('node:assert/strict');
const { Worker } = require('node:worker_threads');

process.env.VELMOR_SIMULATED_KEYBOARDS = 'with-faulty-keyboards';
const velmor = require('..');

velmor.useSimulator();

// Each worker runs one role; `signals` is shared: [0] is set once the first
// worker is about to enter its long call.
const ROLES = `
  const { workerData, parentPort } = require('node:worker_threads');
  const velmor = require(workerData.module);
  velmor.useSimulator();
  const signals = new Int32Array(workerData.signals);
  if (workerData.role === 'asker') {
    Atomics.store(signals, 0, 1);
    Atomics.notify(signals, 0);
    const started = Date.now();
    velmor.keyboard(workerData.silent);  // waits out the answer window in the library
    parentPort.postMessage(Date.now() - started);
  } else {
    Atomics.wait(signals, 0, 0);
    Atomics.wait(signals, 1, 0, 50);  // the asker is in the library by now
    const started = Date.now();
    velmor.version();
    parentPort.postMessage(Date.now() - started);
  }
`;

function run(role, data) {
  return new Promise((resolve, reject) => {
    const worker = new Worker(ROLES, { eval: true, workerData: { role, module: require.resolve('..'), ...data } });
    worker.once('message', resolve);
    worker.once('error', reject);
  });
}

test('a call from one worker waits for the call another worker has in the library', async () => {
  const silent = velmor.keyboards().find((keyboard) => !keyboard.answered);
  assert.ok(silent, 'the faulty set has a keyboard that does not answer');
  const signals = new SharedArrayBuffer(8);
  const [asked, waited] = await Promise.all([run('asker', { silent: silent.path, signals }),
    run('waiter', { signals })]);
  assert.ok(asked >= 150, `the silent keyboard's answer window took ${asked} ms`);
  assert.ok(waited >= 50, `the second worker's call took ${waited} ms: it ran beside the first`);
});
