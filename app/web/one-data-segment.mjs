// Joins the wasm's data into one segment, the gaps between its pieces filled with zeros: binaryen
// splits the data at every run of zeros, and the hundred-odd small pieces (most of them a class's
// table of virtual calls), each with its own address and length, gzip worse than the zeros do.
// The memory starts zeroed, so it holds the same bytes once loaded. A module whose data is not all
// written at load time at constant addresses is left as it is.
//   node one-data-segment.mjs FILE.wasm

import {readFileSync, writeFileSync} from "node:fs";

const file = process.argv[2];
const wasm = readFileSync(file);

function readU32(at) {
    let value = 0, shift = 0, byte;
    do {
        byte = wasm[at.pos++];
        value += (byte & 0x7f) * 2 ** shift;
        shift += 7;
    } while (byte & 0x80);
    return value;
}

function readI32(at) {
    let value = 0, shift = 0, byte;
    do {
        byte = wasm[at.pos++];
        value |= (byte & 0x7f) << shift;
        shift += 7;
    } while (byte & 0x80);
    return shift < 32 && byte & 0x40 ? value | (-1 << shift) : value;
}

function u32(value) {
    const out = [];
    do {
        let byte = value & 0x7f;
        value = Math.floor(value / 128);
        out.push(value ? byte | 0x80 : byte);
    } while (value);
    return out;
}

function i32(value) {
    const out = [];
    for (;;) {
        const byte = value & 0x7f;
        value >>= 7;
        if ((value === 0 && !(byte & 0x40)) || (value === -1 && byte & 0x40)) return [...out, byte];
        out.push(byte | 0x80);
    }
}

// The pieces, each active in memory 0 at an i32.const address; null for any other kind.
function pieces(body) {
    const at = {pos: body.start};
    const count = readU32(at);
    const found = [];
    for (let i = 0; i < count; ++i) {
        if (wasm[at.pos++] !== 0 || wasm[at.pos++] !== 0x41) return null;
        const address = readI32(at);
        if (wasm[at.pos++] !== 0x0b) return null;
        const size = readU32(at);
        found.push({address, bytes: wasm.subarray(at.pos, at.pos + size)});
        at.pos += size;
    }
    return found;
}

const sections = [];
for (const at = {pos: 8}; at.pos < wasm.length;) {
    const id = wasm[at.pos++];
    const size = readU32(at);
    sections.push({id, start: at.pos, end: at.pos + size});
    at.pos += size;
}

const data = sections.find((s) => s.id === 11);
const found = data ? pieces(data) : null;
if (!found || found.length < 2) process.exit(0);
const low = Math.min(...found.map((p) => p.address));
const high = Math.max(...found.map((p) => p.address + p.bytes.length));
const memory = new Uint8Array(high - low);
for (const p of found) memory.set(p.bytes, p.address - low);

const parts = [wasm.subarray(0, 8)];
for (const s of sections) {
    let body = wasm.subarray(s.start, s.end);
    if (s.id === 11) body = Buffer.concat([Buffer.from([1, 0, 0x41, ...i32(low), 0x0b, ...u32(memory.length)]), memory]);
    if (s.id === 12) body = Buffer.from([1]);  // the count of data segments, for bulk memory
    parts.push(Buffer.from([s.id, ...u32(body.length)]), body);
}
const joined = Buffer.concat(parts);
// A module the browser would refuse is never written.
if (WebAssembly.validate(joined)) writeFileSync(file, joined);
else console.error(`one-data-segment: ${file} kept as it is: the joined data does not validate`);
