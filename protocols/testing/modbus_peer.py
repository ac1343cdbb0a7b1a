"""A Modbus slave for the poll tests, simulated by pymodbus.

  modbus_peer.py rtu <serial port> <baud> <ready file> [<register>=<value>[,<value> ...] | <register>+=<value> ...]
  modbus_peer.py tcp <port file> [<coil that is on> ...]

The RTU slave (station 1) holds the given holding registers and writes the
ready file once it holds the port. A register given several values answers
them one read after another and keeps the last: a device that changes while
it is polled; a register given with "+=" starts at its value and counts up
by one after every read of it (a device's counter that moves between
polls). The TCP server listens on a free loopback
port and writes its number to the port file. Numbers may be decimal or 0x
hex. Both run until they are terminated.
"""
import asyncio
import os
import sys

from pymodbus.datastore import (ModbusSequentialDataBlock, ModbusServerContext, ModbusSlaveContext,
                                ModbusSparseDataBlock)
from pymodbus.server.async_io import ModbusSerialServer, ModbusTcpServer
from pymodbus.transaction import ModbusRtuFramer


def publish(path, text):
    # Written whole, then renamed: the test never reads half a file.
    with open(path + ".part", "w") as f:
        f.write(text)
    os.rename(path + ".part", path)


class SteppedBlock(ModbusSparseDataBlock):
    """Registers whose later values come one read after another, and
    registers that count up after every read."""

    def __init__(self, first, later, counting):
        super().__init__(first)
        self.later = later
        self.counting = counting

    def getValues(self, address, count=1):
        values = super().getValues(address, count)
        for i in range(count):
            queue = self.later.get(address + i)
            if queue:
                super().setValues(address + i, [queue.pop(0)])
        for register in self.counting:
            if address <= register < address + count:
                self.values[register] = (self.values[register] + 1) & 0xFFFF
        return values


async def serve_rtu(port, baud, ready, pairs):
    registers = {}
    later = {}
    counting = []
    for pair in pairs:
        register, values = pair.split("=")
        if register.endswith("+"):
            register = register[:-1]
            counting.append(int(register, 0))
        steps = [int(value, 0) for value in values.split(",")]
        registers[int(register, 0)] = steps[0]
        if len(steps) > 1:
            later[int(register, 0)] = steps[1:]
    slave = ModbusSlaveContext(hr=SteppedBlock(registers, later, counting), zero_mode=True)
    server = ModbusSerialServer(ModbusServerContext(slaves={1: slave}, single=False), framer=ModbusRtuFramer,
                                port=port, baudrate=baud, timeout=0.005)
    await server.start()
    if server.transport is None:
        sys.exit(2)
    publish(ready, "ready")
    await asyncio.Event().wait()


async def serve_tcp(port_file, coils_on):
    coils = [False] * 2048
    for coil in coils_on:
        coils[int(coil, 0)] = True
    slave = ModbusSlaveContext(co=ModbusSequentialDataBlock(0, coils), zero_mode=True)
    server = ModbusTcpServer(ModbusServerContext(slaves=slave, single=True), address=("127.0.0.1", 0))
    task = asyncio.create_task(server.serve_forever())
    await server.serving
    publish(port_file, str(server.server.sockets[0].getsockname()[1]))
    await task


def main(argv):
    if len(argv) >= 4 and argv[1] == "rtu":
        asyncio.run(serve_rtu(argv[2], int(argv[3]), argv[4], argv[5:]))
    elif len(argv) >= 3 and argv[1] == "tcp":
        asyncio.run(serve_tcp(argv[2], argv[3:]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
