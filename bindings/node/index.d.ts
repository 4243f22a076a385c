// Declarations of the velmor module (index.js).
/// <reference types="node" />
import { EventEmitter } from 'events';

/** Results of the C forms (VELMOR_STATUS_... in the header). */
export declare const Status: Readonly<{
  OK: 0; NOT_ENABLED: -1; BAD_ARGUMENT: -2; NOT_FOUND: -3; NOT_WRITTEN: -4; BUFFER_TOO_SMALL: -5;
  OUT_OF_MEMORY: -6; FAILED: -7;
}>;
export type Status = (typeof Status)[keyof typeof Status];

/** A call of the library did not succeed; `status` tells why and `text` says it in words. */
export declare class VelmorError extends Error {
  constructor(status: number, message?: string);
  readonly status: number;
  readonly text: string;
}

/** Results of the firmware upgrade (VELMOR_UPGRADE_... in the header). */
export declare const UpgradeResult: Readonly<{
  DONE: 0; NOT_SENT: -1; DATA_WRITE_FAILED: 100; ANSWER_MISSING: 101; REFUSED_STATUS_1: 102;
  REFUSED_STATUS_2: 103; CLOSING_WRITE_FAILED: 104;
}>;
export type UpgradeResult = (typeof UpgradeResult)[keyof typeof UpgradeResult];

/** The firmware upgrade ended with a result other than DONE; NOT_SENT: nothing was sent. */
export declare class FirmwareUpgradeError extends Error {
  constructor(result: number, reason?: string);
  readonly result: number;
  readonly status: number;
}

/** A lighting engine was used after a newer one took the library's engine over. */
export declare class EngineReplacedError extends Error {}

/**
 * The keyboard effects by the names the library gives them (the velmor
 * tool's), `{ rowRipple: 7, ... }` in type order: read from the library on
 * first use, which loads it.
 */
export declare const EFFECTS: Readonly<Record<string, number>>;
/** A keyboard effect's name, one of EFFECTS' keys. */
export type EffectName = string;
/** An effect by name or type number (one of EFFECTS). */
export type Effect = EffectName | number;

/** The side strip's effects by the names the library gives them, as EFFECTS. */
export declare const SIDE_EFFECTS: Readonly<Record<string, number>>;
/** A side effect by name or type number (one of SIDE_EFFECTS). */
export type SideEffect = string | number;

export declare const GRID_ROWS: 6;
export declare const GRID_COLUMNS: 22;
/** LEDs of the side strip: the colours of a side frame. */
export declare const SIDE_LEDS: 60;
export declare const ONBOARD_MACRO_BLOCK_SIZE: 248;
export declare const ONBOARD_BUFFER_SIZE: 12288;
export declare const FIRMWARE_IMAGE_MAX_SIZE: 524288;
export type OnboardPart = 'keys' | 'macros' | 'customLights' | 'lights';
export declare const ONBOARD_PARTS: readonly OnboardPart[];

/** [red, green, blue], each 0-255. */
export type Colour = [number, number, number];

/** Loads the simulated keyboards ahead of the library (before any other call). */
export declare function useSimulator(): void;
/**
 * Hands every diagnostic line of the library to receiver; null sends them
 * to the `diagnostics` events again, as at the start.
 */
export declare function onDiagnostic(receiver: ((line: string) => void) | null): void;
/** Emits 'line' with each diagnostic line of the library (also shown by NODE_DEBUG=velmor). */
export declare const diagnostics: EventEmitter;
/** The library's version text, "V_1.0.9.20250903". */
export declare function version(): string;

export interface Model {
  name: string;
  keyCount: number;
  productName: string;
  likeName: string;
}
/** The model table, by model name. */
export declare function models(): Record<string, Model>;

export interface SupportedKeyboard {
  vid: number;
  pid: number;
  family: string;
  hidType: string;
  type: number;
}
/** The support list: every vendor and product id the library looks for. */
export declare function supportedKeyboards(): SupportedKeyboard[];

/** An attached keyboard; one that did not answer has its path alone. */
export type Keyboard =
  | { path: string; answered: false }
  | {
    path: string; answered: true; vid: number; pid: number; model: string; family: string; product: string;
    manufacturer: string; firmwareBuild: string;
  };
export declare function keyboardPaths(): string[];
export declare function keyboardPathsAsync(): Promise<string[]>;
/** Asks the keyboard at path who it is. */
export declare function keyboard(path: string): Keyboard;
export declare function keyboardAsync(path: string): Promise<Keyboard>;
/** The attached supported keyboards, each asked who it is. */
export declare function keyboards(): Keyboard[];
export declare function keyboardsAsync(): Promise<Keyboard[]>;

export interface UpgradeHandle {
  readonly handle: number;
  close(): void;
}
export declare function upgradeHandle(path: string): UpgradeHandle;
export interface UpgradeOptions {
  firstPacketMark?: boolean;
  /** 0 or 1. */
  finishMode?: number;
  /** Called after every packet; should it throw, it is not called again and its error is thrown after the transfer. */
  progress?: ((total: number, done: number) => void) | null;
}
export declare function upgradeFirmware(handle: number, image: string, options?: UpgradeOptions): void;
export declare function upgradeFirmwareAsync(handle: number, image: string, options?: UpgradeOptions): Promise<void>;

export interface LightOptions {
  colour?: Colour;
  background?: Colour;
  multicolour?: boolean;
  /** 0-7. */
  direction?: number;
}
export interface EngineOptions extends LightOptions {
  keyCount?: number;
  model?: string;
  /** Switches the side strip's frames on. */
  sideLight?: boolean;
}
export interface SideOptions extends LightOptions {
  /** The strip's first LEDs the effect runs on, 0 to SIDE_LEDS. */
  leds?: number;
}
/** frame[row][column] = [red, green, blue]. */
export type Frame = Colour[][];

/** The library's one keyboard lighting engine; a newer LightingEngine takes it over. */
export declare class LightingEngine {
  constructor(effect: Effect, options?: EngineOptions);
  press(row: number, column: number): void;
  /** Advances one step; the grid's colours. */
  frame(): Frame;
  /** Advances one step; red, green, blue of each key, a byte each, row after row. */
  frameBytes(): Buffer;
  /** Sets the side strip's effect; its frames advance on an engine made with sideLight. */
  setSide(effect: SideEffect, options?: SideOptions): void;
  /** Advances the side effect one step; the SIDE_LEDS colours in strip order. */
  sideFrame(): Colour[];
  /** As sideFrame(), as bytes: red, green, blue of each side LED. */
  sideFrameBytes(): Buffer;
}

export interface Light {
  effect: number;
  colour: Colour;
  background: Colour;
  multicolour: boolean;
  direction: number;
}

export interface MacroEvent {
  /** 1-255 for a key; 513, 514, 516, 517, 519 or 520 for a mouse button. */
  keyCode: number;
  down?: boolean;
  /** 0-65535 ms. */
  delay?: number;
  mouse?: boolean;
  name?: string;
  mark?: string;
}
export type StoredMacroEvent = Required<MacroEvent>;

/** A profile file: every call loads it, changes it and writes it back. */
export declare class ProfileFile {
  constructor(file: string);
  readonly path: string;
  create(): this;
  addProfile(index: string, name: string): void;
  profiles(): [string, string][];
  hasProfile(key: string): boolean;
  renameProfile(key: string, name: string): void;
  deleteProfile(key: string): void;
  addLight(key: string, light: LightOptions & { effect: Effect }): void;
  light(key: string, effect: Effect): Light;
  boundKeys(key: string): string[];
  binding(key: string, keyCode: string): Record<'keyCode' | 'keyChar' | 'operateType' | 'repeatNum' | 'mode' | 'Value', string>;
  boundMacroEvents(key: string, macro: string): StoredMacroEvent[];
  loadOnboard(key: string, buffer: Uint8Array, parts?: readonly OnboardPart[]): void;
}

/** A macro file: macros by index, each a list of events. */
export declare class MacroFile {
  constructor(file: string);
  readonly path: string;
  create(): this;
  addMacro(index: string, name: string): void;
  macros(): [string, string][];
  hasMacro(key: string): boolean;
  renameMacro(key: string, name: string): void;
  deleteMacro(key: string): void;
  addEvents(key: string, events: readonly MacroEvent[]): void;
  events(key: string): StoredMacroEvent[];
}

/** The 248-byte onboard macro block of events (at most 62). */
export declare function onboardBlock(events: readonly MacroEvent[]): Buffer;
