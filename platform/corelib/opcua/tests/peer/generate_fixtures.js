// Writes the decoder's peer fixtures with an independent encoder: each
// message a server answers a client with, in its wire form, into
// ../fixtures/peer_*.bin. Run by hand after `npm ci` in this folder:
//   node generate_fixtures.js
// The outputs are committed; the tests read them and need no Node.js.
"use strict";
const fs = require("fs");
const path = require("path");
const ua = require("node-opcua");

const out = path.join(__dirname, "..", "fixtures");
const when = new Date(Date.UTC(2026, 0, 15, 10, 30, 0, 250));

function encoded(write, size = 4096) {
  const stream = new ua.BinaryStream(size);
  write(stream);
  return Buffer.from(stream.buffer.subarray(0, stream.length));
}

// A service body: its binary encoding id, then the structure.
function body(object) {
  return encoded((stream) => {
    ua.encodeExpandedNodeId(object.schema.encodingDefaultBinary, stream);
    object.encode(stream);
  });
}

function header(type, rest) {
  const size = Buffer.alloc(4);
  size.writeUInt32LE(8 + rest.length);
  return Buffer.concat([Buffer.from(type + "F", "ascii"), size, rest]);
}

function secureMessage(object, requestId) {
  const ids = encoded((stream) => {
    stream.writeUInt32(7);  // channel id
    stream.writeUInt32(1);  // token id
    stream.writeUInt32(52); // sequence number
    stream.writeUInt32(requestId);
  });
  return header("MSG", Buffer.concat([ids, body(object)]));
}

function openSecureChannel(object) {
  const head = encoded((stream) => {
    stream.writeUInt32(7);
    stream.writeString("http://opcfoundation.org/UA/SecurityPolicy#None");
    stream.writeByteStream(null);
    stream.writeByteStream(null);
    stream.writeUInt32(51);
    stream.writeUInt32(1);
  });
  return header("OPN", Buffer.concat([head, body(object)]));
}

const V = (dataType, value, extra = {}) => new ua.Variant({ dataType, value, ...extra });
const read = new ua.ReadResponse({
  responseHeader: { timestamp: when, requestHandle: 11, serviceResult: ua.StatusCodes.Good },
  results: [
    new ua.DataValue({ value: V(ua.DataType.Boolean, true), sourceTimestamp: when }),
    new ua.DataValue({ value: V(ua.DataType.Float, 121.37) }),
    new ua.DataValue({ value: V(ua.DataType.Int16, -5) }),
    new ua.DataValue({ value: V(ua.DataType.Byte, 200) }),
    new ua.DataValue({ value: V(ua.DataType.String, "Sterilisation 134 \u00b0C") }),
    new ua.DataValue({ value: V(ua.DataType.Int32, [1, -2, 3], { arrayType: ua.VariantArrayType.Array }) }),
    new ua.DataValue({
      value: V(ua.DataType.Double, [1.5, 2.5, 3.5, 4.5], { arrayType: ua.VariantArrayType.Matrix, dimensions: [2, 2] }),
    }),
    new ua.DataValue({ statusCode: ua.StatusCodes.BadNodeIdUnknown }),
    new ua.DataValue({ value: V(ua.DataType.DateTime, when), serverTimestamp: when }),
    new ua.DataValue({ value: V(ua.DataType.UInt32, 4294967295) }),
    new ua.DataValue({ value: V(ua.DataType.LocalizedText, new ua.LocalizedText({ locale: "de", text: "Trocknung" })) }),
    new ua.DataValue({ value: V(ua.DataType.NodeId, ua.makeNodeId(6001, 2)) }),
    new ua.DataValue({ value: V(ua.DataType.Guid, "72962B91-FA75-4AE6-8D28-B404DC7DAF63") }),
    new ua.DataValue({ value: V(ua.DataType.ByteString, Buffer.from([0xde, 0xad, 0xbe, 0xef])) }),
    new ua.DataValue({ value: V(ua.DataType.Int64, [0xffffffff, 0xfffffffe], { arrayType: ua.VariantArrayType.Scalar }) }),
  ],
  diagnosticInfos: [
    new ua.DiagnosticInfo({
      symbolicId: 3,
      namespaceURI: 1,
      locale: 2,
      localizedText: 4,
      additionalInfo: "door open",
      innerStatusCode: ua.StatusCodes.BadTimeout,
    }),
  ],
});

const opened = new ua.OpenSecureChannelResponse({
  responseHeader: { timestamp: when, requestHandle: 1 },
  serverProtocolVersion: 0,
  securityToken: new ua.ChannelSecurityToken({ channelId: 7, tokenId: 1, createdAt: when, revisedLifetime: 3600000 }),
  serverNonce: Buffer.alloc(0),
});

const fault = new ua.ServiceFault({
  responseHeader: { timestamp: when, requestHandle: 12, serviceResult: ua.StatusCodes.BadSessionIdInvalid },
});

const fixtures = {
  "peer_read_response.bin": secureMessage(read, 11),
  "peer_acknowledge.bin": ua.packTcpMessage(
    "ACK",
    new ua.AcknowledgeMessage({
      protocolVersion: 0,
      receiveBufferSize: 65536,
      sendBufferSize: 65536,
      maxMessageSize: 16777216,
      maxChunkCount: 64,
    }),
  ),
  "peer_open_secure_channel.bin": openSecureChannel(opened),
  "peer_error.bin": ua.packTcpMessage(
    "ERR",
    new ua.TCPErrorMessage({ statusCode: ua.StatusCodes.BadTcpMessageTooLarge, reason: "message too large" }),
  ),
  "peer_service_fault.bin": secureMessage(fault, 12),
};

for (const [name, bytes] of Object.entries(fixtures)) {
  fs.writeFileSync(path.join(out, name), bytes);
  console.log(name, bytes.length, "bytes");
}
