'use strict';
// The Node side of compare_bindings.py: nanoseconds per call of a raw
// lighting frame, a frame of rows and a store read, as JSON on standard
// output. Run with VELMOR_LIBRARY, VELMOR_SIMULATOR and NODE_PATH set.
const fs = require('fs');
const os = require('os');
const path = require('path');
const velmor = require('../../bindings/node');

const FRAMES_PER_PRESS = 16;

// The best of five rounds of at least a fifth of minimumSeconds each.
function perCallNs(call, minimumSeconds = 1) {
  let number = 1;
  for (;;) {
    const started = process.hrtime.bigint();
    for (let i = 0; i < number; ++i) call();
    const seconds = Number(process.hrtime.bigint() - started) / 1e9;
    if (seconds >= minimumSeconds / 5) break;
    number *= 2;
  }
  let best = Infinity;
  for (let round = 0; round < 5; ++round) {
    const started = process.hrtime.bigint();
    for (let i = 0; i < number; ++i) call();
    best = Math.min(best, Number(process.hrtime.bigint() - started) / number);
  }
  return best;
}

function pressedEvery16(engine, frame) {
  let frames = 0;
  return () => {
    if (frames++ % FRAMES_PER_PRESS === 0) engine.press(3, 8);
    frame();
  };
}

velmor.useSimulator();
const engine = new velmor.LightingEngine('rowRipple', { colour: [255, 0, 0], background: [0, 0, 40], model: 'VMTN104' });
const result = {
  lightingFrameBytes: perCallNs(pressedEvery16(engine, () => engine.frameBytes())),
  lightingFrameRows: perCallNs(pressedEvery16(engine, () => engine.frame())),
};
const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'velmor-node-bench-'));
const profiles = new velmor.ProfileFile(path.join(folder, 'profiles.xml')).create();
profiles.addProfile('1', 'Gaming');
profiles.addLight('1', { effect: 'rowRipple', colour: [0, 170, 255], multicolour: true });
result.storeLightRead = perCallNs(() => profiles.light('1', 'rowRipple'));
fs.rmSync(folder, { recursive: true, force: true });
process.stdout.write(JSON.stringify(result));
