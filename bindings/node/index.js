'use strict';
// velmor for Node and Electron: velmorSdk's C interface through koffi.
// The library is taken from VELMOR_LIBRARY or the system's library path (on
// Windows also beside the module, the program and on PATH); useSimulator()
// loads the simulated keyboards ahead of it (VELMOR_SIMULATOR, beside the
// library, or installed).
const { EventEmitter } = require('events');
const fs = require('fs');
const path = require('path');
const util = require('util');
const koffi = require('koffi');

const isWindows = process.platform === 'win32';
const LIBRARY_NAMES = isWindows ? ['velmorSdk.dll'] : ['libvelmorSdk.so.1', 'libvelmorSdk.so'];
const SIMULATOR_NAME = isWindows ? 'hidapi.dll' : 'libsimhid.so';
// The install tree puts the simulator in a folder named after the library,
// the build tree in simulator/. On Windows the library's own folder holds the
// real hidapi.dll: the simulator is in simulated-keyboard/ of the build tree,
// or in dist-simulated-keyboard/ beside the distribution's dist/.
const SIMULATOR_FOLDERS = isWindows ? ['simulated-keyboard', path.join('..', 'dist-simulated-keyboard')]
  : ['velmorSdk', 'simulator', '.'];
const INSTALLED_LIBRARY_DIRS = isWindows ? [] : ['/usr/lib/x86_64-linux-gnu', '/usr/lib',
  '/usr/local/lib/x86_64-linux-gnu', '/usr/local/lib'];
const DEMO_KEYBOARDS_VARIABLE = 'VELMOR_SIMULATED_KEYBOARDS';

const Status = Object.freeze({
  OK: 0, NOT_ENABLED: -1, BAD_ARGUMENT: -2, NOT_FOUND: -3, NOT_WRITTEN: -4, BUFFER_TOO_SMALL: -5,
  OUT_OF_MEMORY: -6, FAILED: -7,
});
const GRID_ROWS = 6;
const GRID_COLUMNS = 22;
const SIDE_LEDS = 60;
const ONBOARD_MACRO_BLOCK_SIZE = 248;

// The values the library takes, shared with the Python package: packed
// beside this file, read from the Python package's folder in a checkout.
const RANGES = JSON.parse(fs.readFileSync(existing([path.join(__dirname, 'ranges.json'),
  path.join(__dirname, '..', 'python', 'velmor', 'ranges.json')]), 'utf8'));

// Every argument is checked before it reaches koffi, which would take a
// number where a text or a record is due as an address.
function describe(value) {
  if (value === null) return 'null';
  if (Array.isArray(value)) return 'an array';
  return typeof value === 'object' ? 'an object' : `${typeof value} ${String(value)}`;
}

function integer(name, value, range = 'int32') {
  if (!Number.isInteger(value)) throw new TypeError(`${name} must be an integer, not ${describe(value)}`);
  const [least, most] = RANGES[range];
  if (value < least || value > most) throw new RangeError(`${name} must be ${least} to ${most}, not ${value}`);
  return value;
}

function oneOf(name, value, range) {
  integer(name, value);
  if (!RANGES[range].includes(value)) {
    throw new RangeError(`${name} must be one of ${RANGES[range].join(', ')}, not ${value}`);
  }
  return value;
}

function boolean(name, value) {
  if (typeof value !== 'boolean') throw new TypeError(`${name} must be true or false, not ${describe(value)}`);
  return value;
}

function text(name, value) {
  if (typeof value !== 'string') throw new TypeError(`${name} must be a string, not ${describe(value)}`);
  if (value.includes('\0')) throw new RangeError(`${name} must not hold a NUL character`);
  return value;
}

function colour(name, value) {
  if (!Array.isArray(value)) throw new TypeError(`${name} must be [red, green, blue], not ${describe(value)}`);
  if (value.length !== 3) throw new RangeError(`${name} must have 3 channels [red, green, blue], not ${value.length}`);
  return value.map((channel, i) => integer(`${name}[${i}]`, channel, 'colourChannel'));
}

function list(name, value) {
  if (!Array.isArray(value)) throw new TypeError(`${name} must be an array, not ${describe(value)}`);
  return value;
}

function callback(name, value) {
  if (typeof value !== 'function') throw new TypeError(`${name} must be a function, not ${describe(value)}`);
  return value;
}

// An options object with the defaults filled in; a key that is not an
// option (a misspelling) is refused rather than ignored.
function options(name, value, defaults) {
  if (value === undefined) return { ...defaults };
  if (value === null || typeof value !== 'object' || Array.isArray(value)) {
    throw new TypeError(`${name} must be an object of options, not ${describe(value)}`);
  }
  const unknown = Object.keys(value).filter((key) => !Object.hasOwn(defaults, key));
  if (unknown.length > 0) {
    throw new TypeError(`${name} has no option ${unknown.join(', ')}; its options are ${Object.keys(defaults).join(', ')}`);
  }
  const chosen = { ...defaults };
  for (const [key, given] of Object.entries(value)) if (given !== undefined) chosen[key] = given;
  return chosen;
}

class VelmorError extends Error {
  constructor(status, message) {
    const name = Object.keys(Status).find((key) => Status[key] === status) ?? String(status);
    // The library's words for the status, once it is loaded.
    const text = library === null ? '' : library.velmor_StatusText(status);
    const detail = text ? `${name}: ${text}` : name;
    super(message ? `${message} (${detail})` : detail);
    this.status = status;
    this.text = text;
  }
}

function check(status, message) {
  if (status !== Status.OK) throw new VelmorError(status, message);
}

// Throws unless this thread's last call into the library left OK, or one of
// answers (a test's NOT_FOUND, which answers no). Only for calls made on the
// event loop's thread: each thread has its own status.
function checkLast(message, answers = []) {
  const status = load().velmor_LastStatus();
  if (status !== Status.OK && !answers.includes(status)) throw new VelmorError(status, message);
}

const HidDeviceInfoStu = koffi.struct('HidDeviceInfoStu', {
  vid: 'int32_t', pid: 'int32_t', path: 'char[256]', manufacturer: 'char[64]', product: 'char[64]',
  hidName: 'char[128]', nucName: 'char[128]', type: 'int32_t', deviceInfoByte: 'int32_t',
});
const FirmwareInfoStu = koffi.struct('FirmwareInfoStu', {
  nucPart1: 'char[64]', nucPart2: 'char[64]', nucPart3: 'char[64]', nucPart4: 'char[64]', hidName: 'char[64]',
  reserved: 'char[64]', infoField6: 'char[64]', buildTime: 'char[64]', path: 'char[256]', infoField6Copy: 'char[64]',
});
const COLOR_FIELDS = ['ledKeyboardOrSide', 'ledType', 'ledBrightness', 'ledSpeed', 'ledModeR', 'ledModeG', 'ledModeB',
  'ledBgR', 'ledBgG', 'ledBgB', 'ledDirection', 'ledModeType', 'ledOpenOrClose', 'ledUpdate'];
koffi.struct('ColorInfoDataStu', Object.fromEntries(COLOR_FIELDS.map((field) => [field, 'int32_t'])));
koffi.struct('LightColor', { red: 'int32_t', green: 'int32_t', blue: 'int32_t' });
koffi.struct('LightCell', Object.fromEntries(['red', 'green', 'blue', 'red2', 'green2', 'blue2', 'level', 'phase',
  'step', 'meter', 'rippleStart'].map((field) => [field, 'int32_t'])));
koffi.proto('int LightFrameCallback(LightCell* cells)');
koffi.struct('KeyOrMouseEventStu', {
  mark: 'char[64]', delay: 'char[16]', type: 'char[16]', keyCode: 'char[16]', codeName: 'char[64]',
  operateExplain: 'char[64]',
});
koffi.struct('HidInfoStu', {
  hidType: 'char[64]', addTime: 'char[64]', transparentImg: 'int32_t', SizeWidth: 'int32_t', SizeHeight: 'int32_t',
  LanguageNum: 'int32_t', hidName: 'char[128]', keyNum: 'int32_t', productName: 'char[128]', likeName: 'char[128]',
});
koffi.struct('VelmorPathText', { path: 'char[256]' });
koffi.struct('VelmorModelInfo', { model: 'char[128]', info: 'HidInfoStu' });
koffi.struct('VelmorIndexName', { index: 'char[64]', name: 'char[64]' });
koffi.struct('VelmorEffectName', { type: 'int32_t', name: 'const char*' });
koffi.proto('void VelmorDiagnosticCallback(const void* text, int32_t length, void* user)');
koffi.struct('SupportInfoStu', { hidType: 'char[64]', addTime: 'char[64]', Vid: 'char[16]', Pid: 'char[16]',
  type: 'int32_t', nucName: 'char[128]' });
koffi.struct('VelmorKeyCodeText', { keyCode: 'char[16]' });
koffi.struct('KeyEventInfoStu', { keyCode: 'char[16]', keyChar: 'char[64]', operateType: 'char[8]',
  repeatNum: 'char[8]', mode: 'char[8]', Value: 'char[256]' });
koffi.proto('int FirmwareProgressCallback(int total, int done)');
// The platform's handle of a device node: a file descriptor, on Windows a HANDLE.
const PLATFORM_FILE_HANDLE = isWindows ? 'void*' : 'int';

const DECLARATIONS = [
  'void CVelmorSDK_VersionStr(_Out_ char* buffer)',
  'int32_t CVelmorHid_Init()',
  'int32_t CVelmorLight_Init()',
  'int32_t CVelmorXML_Init()',
  'int32_t velmor_SetDiagnosticOutput(int32_t route, VelmorDiagnosticCallback* callback, void* user)',
  'int32_t velmor_GetHidInfoList(_Out_ VelmorPathText* paths, int32_t capacity, _Out_ int32_t* total)',
  'int32_t velmor_GetHidInfoStuMapList(_Out_ VelmorModelInfo* models, int32_t capacity, _Out_ int32_t* total)',
  'bool CVelmorHid_GetHidAndFirmwareInfoStu(const char* path, _Out_ HidDeviceInfoStu* device, ' +
    '_Out_ FirmwareInfoStu* firmware)',
  'void CVelmorHid_SetKeyboardColorInfoDataStu(ColorInfoDataStu config, int32_t keyCount, const char* modelName, ' +
    'bool sideLightOn)',
  'void CVelmorHid_keyboardLightColorRuning(LightFrameCallback* frame)',
  'LightColor CVelmorHid_lightColorMix(int32_t row, int32_t column)',
  'int32_t CVelmorHid_keyClickedSendXY(int32_t row, int32_t column)',
  'void CVelmorXML_CreateXMLFile(const char* path)',
  'void CVelmorXML_CreateProFileXmlParentNode(const char* path, const char* index, const char* name, int32_t kind)',
  'int32_t velmor_SelectProFileAllNodes(const char* path, _Out_ VelmorIndexName* profiles, int32_t capacity, ' +
    '_Out_ int32_t* total)',
  'void CVelmorXML_AddProFileLightInfoItem(const char* path, const char* key, int32_t group, int32_t ledType, ' +
    'int32_t ledBrightness, int32_t ledSpeed, int32_t ledModeR, int32_t ledModeG, int32_t ledModeB, ' +
    'int32_t ledBgR, int32_t ledBgG, int32_t ledBgB, int32_t ledDirection, int32_t ledModeType, ' +
    'int32_t ledOpenOrClose, int32_t ledUpdate)',
  'bool CVelmorXML_SelectProfileColorDataInfo(const char* path, const char* key, int32_t group, int32_t ledType, ' +
    '_Out_ ColorInfoDataStu* config)',
  'void CVelmorXML_CreateMacroXmlParentNode(const char* path, const char* index, const char* name)',
  'int32_t velmor_AddKeyOrMouseEventItem(const char* path, const KeyOrMouseEventStu* events, int32_t count, ' +
    'const char* key)',
  'int32_t velmor_SelectAllKeyOrMouseEvent(const char* path, const char* key, _Out_ KeyOrMouseEventStu* events, ' +
    'int32_t capacity, _Out_ int32_t* total)',
  'int32_t velmor_OnboardEditMacroWriteDeal(const KeyOrMouseEventStu* events, int32_t count, _Out_ uint8_t* block, ' +
    'int32_t capacity, _Out_ int32_t* total)',
  'int32_t velmor_GetSupportInfoList(_Out_ SupportInfoStu* rows, int32_t capacity, _Out_ int32_t* total)',
  'int32_t velmor_SetSideColorInfoDataStu(ColorInfoDataStu config, const int32_t* sideLeds, int32_t count)',
  // The colours land in the caller's Buffer itself, not in objects made of them.
  'int32_t velmor_KeyboardFrame(void* colours, int32_t count)',
  'int32_t velmor_SideFrame(void* colours, int32_t count)',
  `int32_t CVelmorHid_FirmwareUpgrade(${PLATFORM_FILE_HANDLE} deviceHandle, const char* imagePath, ` +
    'int32_t imageSize, bool firstPacketMark, int32_t finishMode, FirmwareProgressCallback* progress)',
  'bool CVelmorXML_IsExistenceSelectProfileNode(const char* path, const char* key)',
  'void CVelmorXML_ModifyProfileNodeInfo(const char* path, const char* key, const char* name)',
  'void CVelmorXML_DeleteProFileSelectedNode(const char* path, const char* key)',
  'int32_t velmor_ProFileKeyInfoSelectAll(const char* path, const char* key, _Out_ VelmorKeyCodeText* keyCodes, ' +
    'int32_t capacity, _Out_ int32_t* total)',
  'void CVelmorXML_SelectProFileKeyOperateInfo(const char* path, const char* key, const char* keyCode, ' +
    '_Inout_ KeyEventInfoStu* item)',
  'int32_t velmor_ProFileMacroWithKeyInfoSelectAll(const char* path, const char* key, const char* macroKey, ' +
    '_Out_ KeyOrMouseEventStu* events, int32_t capacity, _Out_ int32_t* total)',
  'void CVelmorXML_ProFilesDataDeal_CustomEventKey(const char* path, const char* key, const uint8_t* buffer)',
  'void CVelmorXML_ProFilesDataDeal_MacrosDataInfo(const char* path, const char* key, const uint8_t* buffer)',
  'void CVelmorXML_ProFilesDataDeal_CustomLightRGB(const char* path, const char* key, const uint8_t* buffer)',
  'void CVelmorXML_ProFilesDataDeal_LightConfigInfo(const char* path, const char* key, const uint8_t* buffer)',
  'bool CVelmorXML_DeleteMacroNode(const char* path, const char* key)',
  'bool CVelmorXML_ModifyMacroNodeName(const char* path, const char* key, const char* name)',
  'bool CVelmorXML_IsExistenceSelectMacroNode(const char* path, const char* key)',
  'int32_t velmor_SelectMacroAllNodes(const char* path, _Out_ VelmorIndexName* macros, int32_t capacity, ' +
    '_Out_ int32_t* total)',
  'int32_t velmor_LastStatus()',
  'const char* velmor_StatusText(int32_t status)',
  'const VelmorEffectName* velmor_KeyboardEffectNames(_Out_ int32_t* count)',
  'const VelmorEffectName* velmor_SideEffectNames(_Out_ int32_t* count)',
];

let library = null;
let simulator = null;
const started = new Set();

// The library's exports take no lock: its calls are made one at a time.
// Within this thread, those run off the event loop (koffi's asynchronous
// calls, on a thread of its own) wait for each other in a queue, and a
// synchronous call while one runs is refused rather than made beside it.
// Between threads (workers, or another binding in the process) every
// outermost call holds the library's process-wide call lock; a call made
// from inside one (a callback's) is within it already.
let callsOffTheLoop = 0;
let callDepth = 0;
let queue = Promise.resolve();
let callLock = null;

function queued(call, args) {
  callsOffTheLoop += 1;
  const run = () => new Promise((resolve, reject) => {
    // The lock is waited for off the event loop too, and let go here once
    // the call has ended on koffi's thread.
    callLock.take.async((lockError) => {
      if (lockError) {
        callsOffTheLoop -= 1;
        reject(lockError);
        return;
      }
      call.async(...args, (error, result) => {
        callLock.release();
        callsOffTheLoop -= 1;
        lines?.flush();
        if (error) reject(error);
        else resolve(result);
      });
    });
  });
  const result = queue.then(run, run);
  queue = result.catch(() => {});
  return result;
}

function existing(candidates) {
  return candidates.find((candidate) => fs.existsSync(candidate)) ?? null;
}

// The library's file when known before loading; null leaves the search to
// the system's loader.
function libraryPath() {
  if (process.env.VELMOR_LIBRARY) return process.env.VELMOR_LIBRARY;
  // A checkout (bindings/node) built as the README says. On Windows first
  // beside the module, and last where the system's loader looks, the
  // program's folder and PATH: the simulator is then found beside it.
  const checkout = path.join(__dirname, '..', '..', 'build');
  const folders = isWindows ? [__dirname, checkout, path.dirname(process.execPath),
    ...(process.env.PATH ?? '').split(path.delimiter).filter(Boolean)] : [checkout];
  return existing(folders.flatMap((folder) => LIBRARY_NAMES.map((name) => path.join(folder, name))));
}

function load() {
  if (library !== null) return library;
  const chosen = libraryPath();
  let handle = null;
  const errors = [];
  for (const name of chosen ? [chosen] : LIBRARY_NAMES) {
    try {
      handle = koffi.load(name);
      break;
    } catch (error) {
      errors.push(error.message);
    }
  }
  if (handle === null) throw new Error(`velmorSdk was not found (set VELMOR_LIBRARY): ${errors.join('; ')}`);
  callLock = { take: handle.func('void velmor_LockCalls()'), release: handle.func('void velmor_UnlockCalls()') };
  const functions = {};
  for (const declaration of DECLARATIONS) {
    const name = declaration.match(/(\w+)\(/)[1];
    const call = handle.func(declaration);
    // The piece of a line a call leaves is handed on when it returns.
    functions[name] = (...args) => {
      if (callsOffTheLoop > 0) {
        throw new Error(`${name}: a call into velmorSdk is running off the event loop; await it first`);
      }
      const outermost = callDepth === 0;
      if (outermost) callLock.take();
      callDepth += 1;
      try {
        return call(...args);
      } finally {
        callDepth -= 1;
        if (outermost) callLock.release();
        lines?.flush();
      }
    };
    functions[name].async = (...args) => queued(call, args);
  }
  library = functions;
  onDiagnostic(null);
  return library;
}

// The library with the family's initialiser run once.
function family(initialiser) {
  const lib = load();
  if (!started.has(initialiser)) {
    lib[initialiser]();
    started.add(initialiser);
  }
  return lib;
}

/** Loads the simulated keyboards ahead of the library (before any other call). */
function useSimulator() {
  if (simulator !== null) return;
  if (library !== null) throw new Error('the library is already loaded; call useSimulator() first');
  const chosen = process.env.VELMOR_SIMULATOR;
  const folders = (libraryPath() ? [path.dirname(libraryPath())] : []).concat(INSTALLED_LIBRARY_DIRS);
  const found = chosen || existing(folders.flatMap((folder) =>
    SIMULATOR_FOLDERS.map((beside) => path.join(folder, beside, SIMULATOR_NAME))));
  if (!found) throw new Error('the simulated keyboard library was not found (set VELMOR_SIMULATOR)');
  process.env[DEMO_KEYBOARDS_VARIABLE] ??= '1';
  // On Linux global, so that the library loaded next binds its HID calls to it.
  simulator = isWindows ? loadWindowsSimulator(found, libraryPath()) : koffi.load(found, { global: true });
}

const LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR = 0x100;
const LOAD_LIBRARY_SEARCH_DEFAULT_DIRS = 0x1000;

// velmorSdk.dll imports hidapi.dll by name, and Windows gives it the module
// of that name already loaded: the simulator, loaded first by its path. The
// simulator reads its keyboards from msvcrt.dll's own copy of the
// environment, which process.env does not reach, and takes the run-time DLLs
// from beside the library, whose folder is searched while it loads.
function loadWindowsSimulator(file, libraryFile) {
  const kernel32 = koffi.load('kernel32.dll');
  koffi.load('msvcrt.dll').func('int _putenv(const char* setting)')(
    `${DEMO_KEYBOARDS_VARIABLE}=${process.env[DEMO_KEYBOARDS_VARIABLE]}`);
  const folder = libraryFile
    ? kernel32.func('void* __stdcall AddDllDirectory(const char16_t* folder)')(path.resolve(libraryFile, '..'))
    : null;
  try {
    kernel32.func('void* __stdcall LoadLibraryExW(const char16_t* file, void* reserved, uint32_t flags)')(
      path.resolve(file), null, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    // Loaded already, unless it failed: then koffi says why.
    return koffi.load(path.resolve(file));
  } finally {
    if (folder) kernel32.func('int __stdcall RemoveDllDirectory(void* cookie)')(folder);
  }
}

// The library's diagnostic messages never go to standard output, which is
// the application's: by default each line is a 'line' event of
// `diagnostics` and goes to util.debuglog('velmor') (NODE_DEBUG=velmor).
const DIAGNOSTICS_CALLBACK = 2;
const diagnostics = new EventEmitter();
const debug = util.debuglog('velmor');

function toDiagnostics(line) {
  debug('%s', line);
  diagnostics.emit('line', line);
}

const utf8 = new TextDecoder('utf-8', { fatal: true });

/** A line's bytes as text, with every byte that is not printable text written as \xNN. */
function printable(bytes) {
  let decoded;
  try {
    decoded = utf8.decode(bytes);
  } catch {
    decoded = Array.from(bytes, (byte) => (byte < 0x80 ? String.fromCharCode(byte) : `\\x${hex(byte)}`)).join('');
  }
  // Controls (a tab excepted) and the line separators.
  return decoded.replace(/[\x00-\x08\x0a-\x1f\x7f-\x9f\u2028\u2029]/gu,
    (c) => Array.from(Buffer.from(c), (byte) => `\\x${hex(byte)}`).join(''));
}

function hex(byte) { return byte.toString(16).padStart(2, '0'); }

// Gathers the library's messages, pieces of lines and raw bytes, into lines.
class Lines {
  constructor(receiver) {
    this.receiver = receiver;
    this.pending = Buffer.alloc(0);
  }

  take(bytes) {
    let text = Buffer.concat([this.pending, bytes]);
    for (let end = text.indexOf(0x0A); end >= 0; end = text.indexOf(0x0A)) {
      this.deliver(text.subarray(0, end));
      text = text.subarray(end + 1);
    }
    this.pending = Buffer.from(text);
  }

  flush() {
    if (this.pending.length === 0) return;
    const line = this.pending;
    this.pending = Buffer.alloc(0);
    this.deliver(line);
  }

  deliver(line) {
    this.receiver(printable(line.at(-1) === 0x0D ? line.subarray(0, -1) : line));
  }
}

let lines = null;
let diagnosticCallback = null;

/**
 * Hands every diagnostic line of the library to receiver(line); null sends
 * them to the `diagnostics` events again, as at the start.
 */
function onDiagnostic(receiver) {
  if (receiver !== null) callback('receiver', receiver);
  const lib = load();
  lines?.flush();
  const gathered = new Lines(receiver ?? toDiagnostics);
  const registered = koffi.register((text, length) => {
    if (length > 0) gathered.take(Buffer.from(koffi.decode(text, 'uint8_t', length)));
  }, 'VelmorDiagnosticCallback*');
  const status = lib.velmor_SetDiagnosticOutput(DIAGNOSTICS_CALLBACK, registered, null);
  if (status !== Status.OK) {
    koffi.unregister(registered);
    check(status, 'routing the diagnostic messages');
  }
  if (diagnosticCallback !== null) koffi.unregister(diagnosticCallback);
  diagnosticCallback = registered;
  lines = gathered;
}

function version() {
  const buffer = Buffer.alloc(17);
  load().CVelmorSDK_VersionStr(buffer);
  return buffer.toString('latin1', 0, buffer.indexOf(0));
}

// A C form that fills a list: the total first (no array), then an array of
// that size, again should the list have grown in between.
function fillList(fn, ...args) {
  const total = [0];
  check(fn(...args, null, 0, total));
  for (;;) {
    const items = Array.from({ length: total[0] }, () => ({}));
    const status = fn(...args, items, items.length, total);
    if (status !== Status.BUFFER_TOO_SMALL) {
      check(status);
      return items.slice(0, total[0]);
    }
  }
}

async function fillListAsync(fn, ...args) {
  const total = [0];
  check(await fn.async(...args, null, 0, total));
  for (;;) {
    const items = Array.from({ length: total[0] }, () => ({}));
    const status = await fn.async(...args, items, items.length, total);
    if (status !== Status.BUFFER_TOO_SMALL) {
      check(status);
      return items.slice(0, total[0]);
    }
  }
}

function models() {
  const table = {};
  for (const entry of fillList(family('CVelmorHid_Init').velmor_GetHidInfoStuMapList)) {
    table[entry.model] = { name: entry.model, keyCount: entry.info.keyNum, productName: entry.info.productName,
      likeName: entry.info.likeName };
  }
  return table;
}

/** The support list: every vendor and product id the library looks for. */
function supportedKeyboards() {
  return fillList(family('CVelmorHid_Init').velmor_GetSupportInfoList).map((row) => ({
    vid: parseInt(row.Vid, 16), pid: parseInt(row.Pid, 16), family: row.nucName, hidType: row.hidType,
    type: row.type }));
}

function keyboardOf(keyboardPath, answered, device, firmware) {
  if (!answered) return { path: keyboardPath, answered: false };
  return { path: keyboardPath, answered: true, vid: device.vid, pid: device.pid, model: device.hidName,
    family: device.nucName, product: device.product, manufacturer: device.manufacturer,
    firmwareBuild: firmware.buildTime };
}

/** The paths of the attached supported keyboards, without asking them anything. */
function keyboardPaths() {
  return fillList(family('CVelmorHid_Init').velmor_GetHidInfoList).map((entry) => entry.path);
}

async function keyboardPathsAsync() {
  return (await fillListAsync(family('CVelmorHid_Init').velmor_GetHidInfoList)).map((entry) => entry.path);
}

/** Asks the keyboard at keyboardPath who it is. */
function keyboard(keyboardPath) {
  text('path', keyboardPath);
  const device = {};
  const firmware = {};
  const answered = family('CVelmorHid_Init').CVelmorHid_GetHidAndFirmwareInfoStu(keyboardPath, device, firmware);
  checkLast(`asking ${keyboardPath}`, [Status.FAILED]);  // FAILED: it did not answer
  return keyboardOf(keyboardPath, answered, device, firmware);
}

// The Promise forms refuse wrong arguments at once, as the others do.
function keyboardAsync(keyboardPath) {
  text('path', keyboardPath);
  const device = {};
  const firmware = {};
  return family('CVelmorHid_Init').CVelmorHid_GetHidAndFirmwareInfoStu.async(keyboardPath, device, firmware)
    .then((answered) => keyboardOf(keyboardPath, answered, device, firmware));
}

/** The attached supported keyboards, each asked who it is. */
function keyboards() {
  return keyboardPaths().map(keyboard);
}

async function keyboardsAsync() {
  const found = [];
  for (const keyboardPath of await keyboardPathsAsync()) found.push(await keyboardAsync(keyboardPath));
  return found;
}

const UpgradeResult = Object.freeze({
  DONE: 0, NOT_SENT: -1, DATA_WRITE_FAILED: 100, ANSWER_MISSING: 101, REFUSED_STATUS_1: 102, REFUSED_STATUS_2: 103,
  CLOSING_WRITE_FAILED: 104,
});
const FIRMWARE_IMAGE_MAX_SIZE = 524288;

/** The firmware upgrade ended with a result other than DONE; `result` (and `status`) is it. */
class FirmwareUpgradeError extends Error {
  constructor(result, reason) {
    const name = Object.keys(UpgradeResult).find((key) => UpgradeResult[key] === result) ?? String(result);
    super(`the firmware upgrade failed: ${reason ?? name} (${name})`);
    this.result = result;
    this.status = result;
  }
}

/**
 * A handle of the keyboard's device node for upgradeFirmware(): the node
 * before the path's '#' opened for reading and writing, or on the simulated
 * keyboards the simulator's own handle. close() closes it.
 */
function upgradeHandle(keyboardPath) {
  text('path', keyboardPath);
  if (isWindows) throw new Error('upgradeHandle: on Windows open the device with CreateFile and pass its HANDLE');
  let handle;
  if (simulator !== null) {
    handle = simulator.func('int simhid_upgradeHandle(const char* node)')(keyboardPath);
    if (handle < 0) throw new VelmorError(Status.NOT_FOUND, `no simulated keyboard at ${keyboardPath}`);
  } else {
    handle = fs.openSync(keyboardPath.split('#')[0], 'r+');
  }
  return { handle, close: () => fs.closeSync(handle) };
}

const UPGRADE_DEFAULTS = Object.freeze({ firstPacketMark: true, finishMode: 1, progress: null });

// The checked arguments of an upgrade: what the velmor tool refuses (no
// file, an empty one, one too large) is refused before anything is sent.
function upgradeArguments(handle, image, settings) {
  if (!isWindows) integer('handle', handle);
  text('image', image);
  const given = options('options', settings, UPGRADE_DEFAULTS);
  boolean('firstPacketMark', given.firstPacketMark);
  integer('finishMode', given.finishMode, 'finishMode');
  if (given.progress !== null) callback('progress', given.progress);
  const info = fs.statSync(image);
  if (!info.isFile()) throw new FirmwareUpgradeError(UpgradeResult.NOT_SENT, `image ${image} is not a file`);
  if (info.size === 0) throw new FirmwareUpgradeError(UpgradeResult.NOT_SENT, `image ${image} is empty`);
  if (info.size > FIRMWARE_IMAGE_MAX_SIZE) {
    throw new FirmwareUpgradeError(UpgradeResult.NOT_SENT,
      `image ${image} has ${info.size} bytes; at most ${FIRMWARE_IMAGE_MAX_SIZE} fit`);
  }
  // A progress function that throws is not called again; the transfer,
  // which cannot stop halfway, goes on and its exception is thrown after it.
  const raised = [];
  const progress = koffi.register((total, done) => {
    if (given.progress !== null && raised.length === 0) {
      try {
        given.progress(total, done);
      } catch (error) {
        raised.push(error);
      }
    }
    return 0;
  }, 'FirmwareProgressCallback*');
  return { args: [handle, image, info.size, given.firstPacketMark, given.finishMode, progress], progress, raised };
}

function upgradeOutcome(result, { progress, raised }) {
  koffi.unregister(progress);
  if (raised.length > 0) throw raised[0];
  if (result !== UpgradeResult.DONE) throw new FirmwareUpgradeError(result);
}

/**
 * Sends the firmware image at path image to the keyboard behind handle (see
 * upgradeHandle()); options { firstPacketMark, finishMode, progress(total, done) }.
 */
function upgradeFirmware(handle, image, settings) {
  const upgrade = upgradeArguments(handle, image, settings);
  let result;
  try {
    result = family('CVelmorHid_Init').CVelmorHid_FirmwareUpgrade(...upgrade.args);
  } catch (error) {
    koffi.unregister(upgrade.progress);
    throw error;
  }
  upgradeOutcome(result, upgrade);
}

function upgradeFirmwareAsync(handle, image, settings) {
  const upgrade = upgradeArguments(handle, image, settings);
  return family('CVelmorHid_Init').CVelmorHid_FirmwareUpgrade.async(...upgrade.args).then(
    (result) => upgradeOutcome(result, upgrade),
    (error) => {
      koffi.unregister(upgrade.progress);
      throw error;
    });
}

// The effects by name, { rowRipple: 7, ... } in type order, as the library
// lists them (velmor_KeyboardEffectNames, velmor_SideEffectNames): read on
// first use, which loads the library.
const effectLists = new Map();
function effectsOf(lister) {
  if (!effectLists.has(lister)) {
    const count = [0];
    const table = load()[lister](count);
    effectLists.set(lister, Object.freeze(Object.fromEntries(
      koffi.decode(table, 'VelmorEffectName', count[0]).map((effect) => [effect.name, effect.type]))));
  }
  return effectLists.get(lister);
}
const keyboardEffects = () => effectsOf('velmor_KeyboardEffectNames');
const sideEffects = () => effectsOf('velmor_SideEffectNames');

function typeOf(effects, effect, what) {
  if (typeof effect !== 'number' && typeof effect !== 'string') {
    throw new TypeError(`effect must be a name or a type number, not ${describe(effect)}`);
  }
  const type = typeof effect === 'number' ? effect : (Object.hasOwn(effects, effect) ? effects[effect] : undefined);
  if (!Object.values(effects).includes(type)) throw new RangeError(`no ${what} ${effect}`);
  return type;
}

const effectType = (effect) => typeOf(keyboardEffects(), effect, 'effect');
const sideEffectType = (effect) => typeOf(sideEffects(), effect, 'side effect');

const LIGHT_DEFAULTS = Object.freeze({ colour: [255, 255, 255], background: [0, 0, 0], multicolour: false,
  direction: 0 });

// The record fields of a light's options, checked.
function lightFields(given) {
  return { colour: colour('colour', given.colour), background: colour('background', given.background),
    multicolour: boolean('multicolour', given.multicolour), direction: integer('direction', given.direction,
      'direction') };
}

/** A lighting engine was used after a newer one took the library's engine over. */
class EngineReplacedError extends Error {}

let currentEngine = null;

// The record of a light's checked fields, for the keys (target 0) or the side strip (1).
function lightRecord(type, target, { colour: mode, background, multicolour, direction }) {
  const config = Object.fromEntries(COLOR_FIELDS.map((field) => [field, 0]));
  return Object.assign(config, { ledKeyboardOrSide: target, ledType: type, ledBrightness: 4, ledSpeed: 3,
    ledModeR: mode[0], ledModeG: mode[1], ledModeB: mode[2], ledBgR: background[0], ledBgG: background[1],
    ledBgB: background[2], ledDirection: direction, ledModeType: multicolour ? 1 : 0, ledOpenOrClose: 1 });
}

const LIGHT_COLOR_SIZE = koffi.sizeof('LightColor');
const CHANNELS_PER_CELL = 3;

// The LightColor records a frame's C form fills, in a Buffer of its own.
class Colours {
  constructor(cells) {
    this.cells = cells;
    this.memory = Buffer.alloc(cells * LIGHT_COLOR_SIZE);
    // Native byte order, as the library writes them.
    this.channels = new Int32Array(this.memory.buffer, this.memory.byteOffset, cells * CHANNELS_PER_CELL);
  }

  // Red, green, blue of each cell, a byte each, each channel cut to 0-255.
  rgb() {
    const bytes = Buffer.allocUnsafe(this.channels.length);
    for (let i = 0; i < this.channels.length; ++i) {
      const channel = this.channels[i];
      bytes[i] = channel < 0 ? 0 : (channel > 255 ? 255 : channel);
    }
    return bytes;
  }

  // [red, green, blue] of the cells from first, count of them.
  colours(first = 0, count = this.cells) {
    const cells = new Array(count);
    for (let i = 0; i < count; ++i) {
      const at = (first + i) * CHANNELS_PER_CELL;
      cells[i] = [this.channels[at], this.channels[at + 1], this.channels[at + 2]];
    }
    return cells;
  }
}

/**
 * The library's keyboard lighting engine, set to an effect by name or
 * number; colour and background are [r, g, b]. The library has one engine
 * per process: a new LightingEngine takes it over, after which the older
 * object throws EngineReplacedError.
 */
class LightingEngine {
  constructor(effect, settings) {
    const type = effectType(effect);
    const given = options('settings', settings, { ...LIGHT_DEFAULTS, keyCount: 104, model: '', sideLight: false });
    if (given.model === null) {
      throw new TypeError('model must be a string, not null: a keyboard that did not answer has no model');
    }
    const fields = lightFields(given);
    const keyCount = integer('keyCount', given.keyCount, 'keyCount');
    const model = text('model', given.model);
    const sideLight = boolean('sideLight', given.sideLight);
    family('CVelmorLight_Init').CVelmorHid_SetKeyboardColorInfoDataStu(lightRecord(type, 0, fields), keyCount, model,
      sideLight);
    checkLast('configuring the lighting engine');
    this.keys = new Colours(GRID_ROWS * GRID_COLUMNS);
    this.side = new Colours(SIDE_LEDS);
    currentEngine = this;
  }

  #library() {
    if (currentEngine !== this) {
      throw new EngineReplacedError("a newer LightingEngine has taken the library's one lighting engine over");
    }
    return family('CVelmorLight_Init');
  }

  press(row, column) {
    integer('row', row);
    integer('column', column);
    this.#library().CVelmorHid_keyClickedSendXY(row, column);
    checkLast(`pressing row ${row}, column ${column} (the grid is 6 x 22)`);
  }

  /**
   * The side strip's effect, by name or number, on its first `leds` LEDs
   * (0 to SIDE_LEDS); its frames advance on an engine made with sideLight.
   */
  setSide(effect, settings) {
    const type = sideEffectType(effect);
    const given = options('settings', settings, { ...LIGHT_DEFAULTS, leds: SIDE_LEDS });
    const fields = lightFields(given);
    const leds = integer('leds', given.leds, 'sideLeds');
    check(this.#library().velmor_SetSideColorInfoDataStu(lightRecord(type, 1, fields), new Array(leds).fill(1), leds),
      'setting the side effect');
  }

  #step(form, colours) {
    const status = this.#library()[form](colours.memory, colours.cells);
    if (status !== Status.OK) check(status, 'computing a frame');
    return colours;
  }

  /** Advances one step; the grid's colours, frame[row][column] = [r, g, b]. */
  frame() {
    const keys = this.#step('velmor_KeyboardFrame', this.keys);
    return Array.from({ length: GRID_ROWS }, (_, row) => keys.colours(row * GRID_COLUMNS, GRID_COLUMNS));
  }

  /**
   * Advances one step; the grid as an application sends it on: red, green,
   * blue of each key, a byte each, row after row (the key at row, column at
   * 3 * (row * GRID_COLUMNS + column)).
   */
  frameBytes() {
    return this.#step('velmor_KeyboardFrame', this.keys).rgb();
  }

  /** Advances the side effect one step (with sideLight); the side LEDs' colours, [r, g, b] each. */
  sideFrame() {
    return this.#step('velmor_SideFrame', this.side).colours();
  }

  /** As sideFrame(), as bytes: red, green, blue of each side LED in strip order. */
  sideFrameBytes() {
    return this.#step('velmor_SideFrame', this.side).rgb();
  }
}

const EVENT_DEFAULTS = Object.freeze({ keyCode: undefined, down: true, delay: 0, mouse: false, name: '', mark: '' });

function eventRecord(event, i) {
  const { keyCode, down, delay, mouse, name, mark } = options(`events[${i}]`, event, EVENT_DEFAULTS);
  if (boolean(`events[${i}].mouse`, mouse)) oneOf(`events[${i}].keyCode`, keyCode, 'mouseButtonCodes');
  else integer(`events[${i}].keyCode`, keyCode, 'keyCode');
  boolean(`events[${i}].down`, down);
  integer(`events[${i}].delay`, delay, 'delay');
  text(`events[${i}].name`, name);
  text(`events[${i}].mark`, mark);
  return { mark, delay: String(delay), type: mouse ? 'mouse' : 'key', keyCode: String(keyCode), codeName: name,
    operateExplain: down ? 'down' : 'up' };
}

function eventOf(record) {
  return { keyCode: Number(record.keyCode), down: record.operateExplain === 'down', delay: Number(record.delay),
    mouse: record.type === 'mouse', name: record.codeName, mark: record.mark };
}

const ONBOARD_BUFFER_SIZE = 12288;
const ONBOARD_CONVERSIONS = Object.freeze({
  keys: 'CVelmorXML_ProFilesDataDeal_CustomEventKey',
  macros: 'CVelmorXML_ProFilesDataDeal_MacrosDataInfo',
  customLights: 'CVelmorXML_ProFilesDataDeal_CustomLightRGB',
  lights: 'CVelmorXML_ProFilesDataDeal_LightConfigInfo',
});
/** The regions of the onboard buffer, in the order they are converted. */
const ONBOARD_PARTS = Object.freeze(Object.keys(ONBOARD_CONVERSIONS));

/** Runs the store export on file's path with the other arguments; doing says what it does, for an error. */
function changeFile(file, exportName, doing, ...args) {
  family('CVelmorXML_Init')[exportName](file.path, ...args);
  checkLast(`${doing} ${file.path}`);
}

/** Whether the store export finds the record of key in file (false too without the file). */
function fileHas(file, exportName, what, key) {
  const found = family('CVelmorXML_Init')[exportName](file.path, text('key', key));
  checkLast(`looking for ${what} ${key} in ${file.path}`, [Status.NOT_FOUND]);
  return found;
}

/** The [index, name] of every top record of file, by the C form that lists them. */
function indexNames(file, form) {
  return fillList(family('CVelmorXML_Init')[form], file.path).map((r) => [r.index, r.name]);
}

/** What the profile and macro files share: a path that every call loads, changes and writes back. */
class StoreFile {
  constructor(file) { this.path = text('file', file); }

  create() {
    changeFile(this, 'CVelmorXML_CreateXMLFile', 'creating');
    return this;
  }
}

/** A profile file: every call loads it, changes it and writes it back. */
class ProfileFile extends StoreFile {
  addProfile(index, name) {
    changeFile(this, 'CVelmorXML_CreateProFileXmlParentNode', `adding profile ${index} to`, text('index', index),
      text('name', name), 1);
  }

  profiles() { return indexNames(this, 'velmor_SelectProFileAllNodes'); }

  /** Stores a light item: { effect, colour, background, multicolour, direction } in group 0. */
  addLight(key, light) {
    text('key', key);
    if (light === null || typeof light !== 'object' || Array.isArray(light)) {
      throw new TypeError(`light must be an object, not ${describe(light)}`);
    }
    const { effect, ...rest } = light;
    const type = effectType(effect);
    const { colour: mode, background, multicolour, direction } = lightFields(options('light', rest, LIGHT_DEFAULTS));
    changeFile(this, 'CVelmorXML_AddProFileLightInfoItem', `adding a light to profile ${key} of`, key, 0, type, 4, 3,
      ...mode, ...background, direction, multicolour ? 1 : 0, 1, 0);
  }

  /** Whether the file has the profile (false too without the file). */
  hasProfile(key) { return fileHas(this, 'CVelmorXML_IsExistenceSelectProfileNode', 'profile', key); }

  renameProfile(key, name) {
    changeFile(this, 'CVelmorXML_ModifyProfileNodeInfo', `renaming profile ${key} of`, text('key', key),
      text('name', name));
  }

  deleteProfile(key) {
    changeFile(this, 'CVelmorXML_DeleteProFileSelectedNode', `deleting profile ${key} of`, text('key', key));
  }

  /** The key codes that have a binding in the profile. */
  boundKeys(key) {
    return fillList(family('CVelmorXML_Init').velmor_ProFileKeyInfoSelectAll, this.path, text('key', key))
      .map((entry) => entry.keyCode);
  }

  /** The binding of one key: its fields by their store names. */
  binding(key, keyCode) {
    const item = { keyCode: '', keyChar: '', operateType: '', repeatNum: '', mode: '', Value: '' };
    family('CVelmorXML_Init').CVelmorXML_SelectProFileKeyOperateInfo(this.path, text('key', key),
      text('keyCode', keyCode), item);
    checkLast(`reading the binding of key ${keyCode} in profile ${key} of ${this.path}`);
    return item;
  }

  /** The events of a macro bound in the profile. */
  boundMacroEvents(key, macro) {
    return fillList(family('CVelmorXML_Init').velmor_ProFileMacroWithKeyInfoSelectAll, this.path, text('key', key),
      text('macro', macro)).map(eventOf);
  }

  /**
   * Turns the keyboard's configuration buffer (read from its memory, at least
   * ONBOARD_BUFFER_SIZE bytes) into the profile's settings: parts of 'keys',
   * 'macros', 'customLights', 'lights'.
   */
  loadOnboard(key, buffer, parts = ONBOARD_PARTS) {
    text('key', key);
    if (!(buffer instanceof Uint8Array)) throw new TypeError(`buffer must be a Buffer, not ${describe(buffer)}`);
    if (buffer.length < ONBOARD_BUFFER_SIZE) {
      throw new RangeError(`buffer must hold at least ${ONBOARD_BUFFER_SIZE} bytes, not ${buffer.length}`);
    }
    const conversions = list('parts', parts).map((part) => {
      if (typeof part !== 'string' || !Object.hasOwn(ONBOARD_CONVERSIONS, part)) {
        throw new RangeError(`no onboard part ${describe(part)}; the parts are ${ONBOARD_PARTS.join(', ')}`);
      }
      return ONBOARD_CONVERSIONS[part];
    });
    const lib = family('CVelmorXML_Init');
    for (const conversion of conversions) {
      lib[conversion](this.path, key, buffer);
      checkLast(`converting the onboard buffer into profile ${key} of ${this.path}`);
    }
  }

  light(key, effect) {
    text('key', key);
    const type = effectType(effect);
    const config = {};
    if (!family('CVelmorXML_Init').CVelmorXML_SelectProfileColorDataInfo(this.path, key, 0, type, config)) {
      checkLast(`reading a light of profile ${key} of ${this.path}`);
      throw new VelmorError(Status.NOT_FOUND, `profile ${key} has no such light item`);
    }
    return { effect: config.ledType, colour: [config.ledModeR, config.ledModeG, config.ledModeB],
      background: [config.ledBgR, config.ledBgG, config.ledBgB], multicolour: config.ledModeType !== 0,
      direction: config.ledDirection };
  }
}

/** A macro file: macros by index, each a list of events { keyCode, down, delay, mouse, name }. */
class MacroFile extends StoreFile {
  addMacro(index, name) {
    changeFile(this, 'CVelmorXML_CreateMacroXmlParentNode', `adding macro ${index} to`, text('index', index),
      text('name', name));
  }

  /** The [index, name] of every macro, in file order. */
  macros() { return indexNames(this, 'velmor_SelectMacroAllNodes'); }

  /** Whether the file has the macro (false too without the file). */
  hasMacro(key) { return fileHas(this, 'CVelmorXML_IsExistenceSelectMacroNode', 'macro', key); }

  renameMacro(key, name) {
    changeFile(this, 'CVelmorXML_ModifyMacroNodeName', `renaming macro ${key} of`, text('key', key),
      text('name', name));
  }

  deleteMacro(key) { changeFile(this, 'CVelmorXML_DeleteMacroNode', `deleting macro ${key} of`, text('key', key)); }

  addEvents(key, events) {
    text('key', key);
    const records = list('events', events).map(eventRecord);
    check(family('CVelmorXML_Init').velmor_AddKeyOrMouseEventItem(this.path, records, records.length, key),
      `adding events to macro ${key}`);
  }

  events(key) {
    return fillList(family('CVelmorXML_Init').velmor_SelectAllKeyOrMouseEvent, this.path, text('key', key))
      .map(eventOf);
  }
}

/** The 248-byte onboard macro block of events (at most 62), as a Buffer. */
function onboardBlock(events) {
  const records = list('events', events).map(eventRecord);
  const block = Buffer.alloc(ONBOARD_MACRO_BLOCK_SIZE);
  const total = [0];
  check(family('CVelmorXML_Init').velmor_OnboardEditMacroWriteDeal(records, records.length, block,
    block.length, total), 'building the onboard macro block');
  return block.subarray(0, total[0]);
}

module.exports = {
  get EFFECTS() { return keyboardEffects(); },
  get SIDE_EFFECTS() { return sideEffects(); },
  Status, VelmorError, GRID_ROWS, GRID_COLUMNS, SIDE_LEDS, ONBOARD_MACRO_BLOCK_SIZE, ONBOARD_BUFFER_SIZE, ONBOARD_PARTS,
  FIRMWARE_IMAGE_MAX_SIZE, UpgradeResult, FirmwareUpgradeError, EngineReplacedError,
  useSimulator, onDiagnostic, diagnostics, version, models, supportedKeyboards, keyboardPaths, keyboardPathsAsync,
  keyboard, keyboardAsync, keyboards, keyboardsAsync, upgradeHandle, upgradeFirmware, upgradeFirmwareAsync,
  LightingEngine, ProfileFile, MacroFile, onboardBlock,
};
