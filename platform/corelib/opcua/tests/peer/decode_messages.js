// Decodes a file of concatenated OPC UA TCP messages with the independent
// decoder and prints one line per message: its type, and for a Read
// response the values of its results as JSON (a Bad result as its status
// name, a result without value as null). Used by tests to check what our
// encoder writes:  node decode_messages.js FILE
"use strict";
const fs = require("fs");
const ua = require("node-opcua");

const bytes = fs.readFileSync(process.argv[2]);
for (let at = 0; at + 8 <= bytes.length; ) {
  const type = bytes.toString("ascii", at, at + 3);
  const size = bytes.readUInt32LE(at + 4);
  if (type !== "MSG") {
    console.log(type);
    at += size;
    continue;
  }
  const stream = new ua.BinaryStream(bytes.subarray(at + 24, at + size));
  const id = ua.decodeExpandedNodeId(stream);
  const response = new ua.ReadResponse();
  response.decode(stream);
  const values = response.results.map((result) => {
    if (result.statusCode.isNotGood()) return result.statusCode.name;
    if (result.value.dataType === ua.DataType.Null) return null;
    const value = result.value.value;
    return ArrayBuffer.isView(value) ? Array.from(value) : value;
  });
  console.log("MSG " + id.value + " " + JSON.stringify(values));
  at += size;
}
