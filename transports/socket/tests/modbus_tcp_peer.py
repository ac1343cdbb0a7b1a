"""A Modbus TCP server (pymodbus) for the socket transport's tests.

Usage: modbus_tcp_peer.py PORT_FILE [<coil that is on> ...]
"""
import asyncio
import os
import sys

from pymodbus.datastore import ModbusSequentialDataBlock, ModbusServerContext, ModbusSlaveContext
from pymodbus.server.async_io import ModbusTcpServer


async def serve(port_file, coils_on):
    coils = [False] * 2048
    for coil in coils_on:
        coils[int(coil, 0)] = True
    slave = ModbusSlaveContext(co=ModbusSequentialDataBlock(0, coils), zero_mode=True)
    server = ModbusTcpServer(ModbusServerContext(slaves=slave, single=True), address=("127.0.0.1", 0))
    task = asyncio.create_task(server.serve_forever())
    await server.serving
    with open(port_file + ".tmp", "w") as out:
        out.write(str(server.server.sockets[0].getsockname()[1]))
    os.rename(port_file + ".tmp", port_file)
    await task


if __name__ == "__main__":
    asyncio.run(serve(sys.argv[1], sys.argv[2:]))
