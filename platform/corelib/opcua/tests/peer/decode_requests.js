// Decodes a file of concatenated OPC UA TCP messages that a client sent,
// with the independent decoder, and prints one line per message: its type,
// its numbers and what its request says, as JSON. Used by tests to check
// what our client writes:  node decode_requests.js FILE
"use strict";
const fs = require("fs");
const ua = require("node-opcua");

const bodies = {
  446: ua.OpenSecureChannelRequest,
  452: ua.CloseSecureChannelRequest,
  461: ua.CreateSessionRequest,
  467: ua.ActivateSessionRequest,
  473: ua.CloseSessionRequest,
  631: ua.ReadRequest,
};

function describeBody(request) {
  const header = request.requestHeader;
  const described = { request: request.constructor.name, handle: header.requestHandle,
                      token: header.authenticationToken.toString() };
  if (request instanceof ua.OpenSecureChannelRequest) {
    described.requestType = ua.SecurityTokenRequestType[request.requestType];
    described.securityMode = ua.MessageSecurityMode[request.securityMode];
    described.lifetime = request.requestedLifetime;
  } else if (request instanceof ua.CreateSessionRequest) {
    described.endpointUrl = request.endpointUrl;
    described.sessionName = request.sessionName;
    described.maxResponse = request.maxResponseMessageSize;
  } else if (request instanceof ua.ActivateSessionRequest) {
    const identity = request.userIdentityToken;
    described.identity = identity ? identity.constructor.name : null;
    described.policyId = identity ? identity.policyId : null;
    if (identity instanceof ua.UserNameIdentityToken) {
      // The secret as hex: the test decrypts it with the server's key.
      described.userName = identity.userName;
      described.encryptionAlgorithm = identity.encryptionAlgorithm;
      described.secret = identity.password ? identity.password.toString("hex") : null;
    }
  } else if (request instanceof ua.ReadRequest) {
    described.timestamps = ua.TimestampsToReturn[request.timestampsToReturn];
    described.nodes = request.nodesToRead.map((n) => n.nodeId.toString() + "@" + n.attributeId);
  }
  return described;
}

const bytes = fs.readFileSync(process.argv[2]);
for (let at = 0; at + 8 <= bytes.length; ) {
  const type = bytes.toString("ascii", at, at + 3);
  const size = bytes.readUInt32LE(at + 4);
  const stream = new ua.BinaryStream(bytes.subarray(at + 8, at + size));
  const line = { type };
  if (type === "HEL") {
    const hello = new ua.HelloMessage();
    hello.decode(stream);
    Object.assign(line, { version: hello.protocolVersion, receive: hello.receiveBufferSize,
                          send: hello.sendBufferSize, maxMessage: hello.maxMessageSize,
                          maxChunks: hello.maxChunkCount, endpointUrl: hello.endpointUrl });
  } else {
    line.channel = stream.readUInt32();
    if (type === "OPN") {
      const security = new ua.AsymmetricAlgorithmSecurityHeader();
      security.decode(stream);
      line.policy = security.securityPolicyUri;
    } else {
      line.tokenId = stream.readUInt32();
    }
    line.sequence = stream.readUInt32();
    line.requestId = stream.readUInt32();
    const id = ua.decodeExpandedNodeId(stream);
    const Body = bodies[id.value];
    if (Body) {
      const request = new Body();
      request.decode(stream);
      Object.assign(line, describeBody(request));
      line.rest = stream.buffer.length - stream.length;
    } else {
      line.unknown = id.toString();
    }
  }
  console.log(JSON.stringify(line));
  at += size;
}
