// Plays an OPC UA steriliser for the end-to-end tests: a server on
// 127.0.0.1 (security policy None, anonymous login, a short secure-token
// lifetime so that clients renew during a run) exposing the variables of
// one device kind as string NodeIds in its own namespace, and one cycle
// driven by the Reads: read 1 idle, reads 2 to 4 the running cycle, from
// read 5 on idle again with the cycle's end. Writes "ready" into the state
// file once it listens and the number of Reads after each, the number of
// sessions created into STATE_FILE.sessions, and stops on SIGTERM. With
// STERILISER_USER and STERILISER_PASSWORD in its environment it also
// offers the user-name login on its endpoint without security, the
// password encrypted under Basic256Sha256 (its certificate made in
// STATE_FILE.pki, its DER form written to STATE_FILE.certificate and its
// SHA-1 thumbprint to STATE_FILE.thumbprint), and counts the sessions
// activated with that user into STATE_FILE.logins. With "foreign" after the
// batch the variables stand in a namespace registered after the server's
// own, where no client of the device looks for them.
//   node steriliser_server.js STATE_FILE PORT hpmed|systec BATCH [foreign]
"use strict";
const fs = require("fs");
const ua = require("node-opcua");

const [stateFile, port, kind, batch] = [process.argv[2], Number(process.argv[3]), process.argv[4],
                                        Number(process.argv[5] || 1)];
const foreign = process.argv[6] === "foreign";
const { Boolean: B, UInt32: U, Float: F, String: S } = ua.DataType;
const phases = ["Vorvakuum", "Sterilisation", "Trocknung"];
const running = (step) => step >= 2 && step <= 4;
const phase = (step) => (running(step) ? phases[step - 2] : "Bereit");
const clock = (step) => "10:00:0" + Math.min(step, 9);

// name, type, value at read step
const variables = {
  hpmed: [
    ["ProcessAborted", B, () => false], ["ProcessActive", B, running], ["WaitUserAckn", B, () => false],
    ["Batchnumber", U, () => batch], ["SerialNumberPLC", U, () => 4711],
    ["ActPressure", F, (s) => 1000 + 100 * s], ["ActPressureEXT", F, () => 1013], ["ActSteamPressure", F, () => 2000],
    ["ActSteamTemperature", F, () => 134.5], ["ActTemperature", F, (s) => 120 + s],
    ["ActTemperatureEXT", F, () => 25], ["SetSteriTemperature", U, () => 134], ["SetSteriTime", U, () => 5],
    ["CurrentDate", S, () => "29.12.2026"], ["CurrentProcessPhase", S, phase], ["CurrentTime", S, clock],
    ["ErrorText", S, () => ""], ["MachineType", S, () => "Hero 65"], ["ProgramName", S, () => "Universal 134"],
    ["ProgramType", S, () => "B"],
  ],
  systec: [
    ["AlarmErrors", S, () => ""], ["AlarmWarnings", S, () => ""], ["InfoSerialNum", S, () => "SY-0815"],
    ["InfoSoftwareVer", S, () => "3.1"], ["InfoMachineName", S, () => "Systec DX-45"],
    ["StatusUserAddSensor", B, () => false], ["StatusCurrentStage", S, phase], ["StatusCycleTime", U, (s) => s],
    ["StatusDateTime", S, (s) => "29.12.2026 | " + clock(s)], ["StatusDoorClosed", B, () => true],
    ["StatusMaintenance", B, () => false], ["StatusManualFlush", B, () => false], ["StatusOnCycle", B, running],
    ["StatusOnError", B, () => false], ["StatusProgMsg1", S, phase], ["StatusProgMsg2", S, () => ""],
    ["StatusProgram", S, () => "Liquids 121"], ["StatusRunNumber", U, () => batch],
    ["StatusSterile", B, (s) => s >= 3], ["AiChamberPress", F, (s) => 1000 + 100 * s],
    ["AiChamberTemp", F, (s) => 118 + s], ["AiCondenseTemp", F, () => 60], ["AiEnvPress", F, () => 1013],
    ["AiTempExt1", F, () => 22], ["AiCtrlFilterTemp", F, () => 30],
  ],
}[kind];

const login = process.env.STERILISER_USER
  ? { user: process.env.STERILISER_USER, password: process.env.STERILISER_PASSWORD }
  : null;

// What the user-name login adds to the server's options.
function loginOptions() {
  if (!login) return {};
  return {
    serverCertificateManager: new ua.OPCUACertificateManager({ rootFolder: stateFile + ".pki",
                                                                automaticallyAcceptUnknownCertificate: true }),
    userManager: { isValidUser: (user, password) => user === login.user && password === login.password },
  };
}

async function main() {
  const server = new ua.OPCUAServer({
    ...loginOptions(),
    port,
    hostname: "127.0.0.1",
    securityPolicies: login ? [ua.SecurityPolicy.None, ua.SecurityPolicy.Basic256Sha256] : [ua.SecurityPolicy.None],
    securityModes: [ua.MessageSecurityMode.None],
    allowAnonymous: true,
    disableDiscovery: true,
    defaultSecureTokenLifetime: 4000,
  });
  await server.initialize();
  const space = server.engine.addressSpace;
  const namespace = foreign ? space.registerNamespace("urn:kelo:tests:foreign") : space.getOwnNamespace();
  const device = namespace.addObject({ organizedBy: space.rootFolder.objects, browseName: kind });
  let step = 0;
  let serving = false;
  let lastRead = 0;
  variables.forEach(([name, dataType, at], index) => {
    namespace.addVariable({
      componentOf: device, browseName: name, nodeId: "s=" + name, dataType, minimumSamplingInterval: 0,
      value: {
        get: () => {
          // The first variable of the list opens each Read (a Read may ask
          // for a value more than once; Reads come seconds apart).
          if (serving && index === 0 && Date.now() - lastRead > 500) {
            lastRead = Date.now();
            fs.writeFileSync(stateFile, "read " + ++step);
          }
          return new ua.Variant({ dataType, value: at(step) });
        },
      },
    });
  });
  let sessions = 0;
  server.on("create_session", () => fs.writeFileSync(stateFile + ".sessions", String(++sessions)));
  let logins = 0;
  server.on("session_activated", (session) => {
    if (login && session.userIdentityToken instanceof ua.UserNameIdentityToken &&
        session.userIdentityToken.userName === login.user) {
      fs.writeFileSync(stateFile + ".logins", String(++logins));
    }
  });
  await server.start();
  serving = true;
  // The certificate the sessions carry, for a test that trusts it.
  if (login) {
    const der = server.getCertificate();
    fs.writeFileSync(stateFile + ".certificate", der);
    fs.writeFileSync(stateFile + ".thumbprint", require("crypto").createHash("sha1").update(der).digest("hex").toUpperCase());
  }
  fs.writeFileSync(stateFile, "ready");
  process.on("SIGTERM", async () => {
    await server.shutdown(0);
    process.exit(0);
  });
}
main().catch((error) => {
  fs.writeFileSync(stateFile, "failed " + error.message);
  process.exit(1);
});
