'use strict';
// Every record the module declares (the koffi.struct calls of index.js) has
// the header's layout as the C compiler makes it: the table the build writes
// (VELMOR_RECORD_LAYOUTS), size by size and field by field.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const koffi = require('koffi');
require('..');

const LAYOUTS = JSON.parse(fs.readFileSync(process.env.VELMOR_RECORD_LAYOUTS, 'utf8'));
const DECLARED = [...fs.readFileSync(path.join(__dirname, '..', 'index.js'), 'utf8')
  .matchAll(/koffi\.struct\('(\w+)'/g)].map((match) => match[1]);

test('the module declares records, only of the header', () => {
  assert.ok(DECLARED.length > 0);
  assert.deepEqual(DECLARED.filter((name) => !Object.hasOwn(LAYOUTS, name)), []);
});

for (const name of DECLARED) {
  test(`${name} has the size and field places of the header`, () => {
    const record = koffi.introspect(name);
    const fields = Object.values(record.members).map((member) => [member.name, member.offset,
      koffi.sizeof(member.type)]);
    assert.deepEqual({ size: record.size, fields }, LAYOUTS[name]);
  });
}
