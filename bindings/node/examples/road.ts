// An application's road through velmorSdk: list the keyboards and ask who
// they are, store a light in a profile and run it, turn a macro into its
// onboard block, convert the keyboard's memory into the profile, upgrade.
// Run with --simulate to use the simulated keyboards.
import * as fs from 'fs';
import * as os from 'os';
import * as path from 'path';
import * as velmor from 'velmor';

async function main(): Promise<void> {
  if (process.argv.includes('--simulate')) velmor.useSimulator();
  velmor.diagnostics.on('line', (line: string) => process.stderr.write(`velmorSdk: ${line}\n`));
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'velmor-road-'));
  const found = await velmor.keyboardsAsync();                        // list, ask
  for (const k of found) {
    if (k.answered) console.log(`${k.path}: ${k.model}, firmware ${k.firmwareBuild}`);
  }
  const first = found[0];
  if (first === undefined || !first.answered) throw new Error('no keyboard answered');
  const profiles = new velmor.ProfileFile(path.join(folder, 'profiles.xml')).create();  // store
  profiles.addProfile('1', 'Gaming');
  profiles.addLight('1', { effect: 'rowRipple', multicolour: true });
  const stored = profiles.light('1', 'rowRipple');
  const engine = new velmor.LightingEngine(stored.effect, {                           // light
    multicolour: stored.multicolour, model: first.model, keyCount: velmor.models()[first.model]?.keyCount });
  engine.press(3, 8);
  const frame: velmor.Frame = engine.frame();
  console.log('key at row 3, column 8 shows', frame[3]?.[8]);
  const macros = new velmor.MacroFile(path.join(folder, 'macros.xml')).create();     // macro block
  macros.addMacro('1', 'Burst');
  macros.addEvents('1', [{ keyCode: 4, delay: 20 }, { keyCode: 4, down: false, delay: 35 }]);
  const block = velmor.onboardBlock(macros.events('1'));
  console.log('onboard block:', block.subarray(0, 8).toString('hex'));
  const memory = Buffer.alloc(velmor.ONBOARD_BUFFER_SIZE);                            // convert
  block.copy(memory, 1536 + 8);                                                       // macro 0, after its header
  profiles.loadOnboard('1', memory);
  console.log('bound macro 0 has', profiles.boundMacroEvents('1', '0').length, 'events');
  const image = path.join(folder, 'firmware.bin');                                    // upgrade
  fs.writeFileSync(image, Buffer.alloc(48 * 40, 0x5A));
  const device = velmor.upgradeHandle(first.path);
  try {
    await velmor.upgradeFirmwareAsync(device.handle, image, {
      progress: (total, done) => { if (done === total) console.log(`firmware upgraded: ${done} packets`); } });
  } finally {
    device.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

main().catch((error: unknown) => {
  console.error(error);
  process.exitCode = 1;
});
