#!/usr/bin/python3
"""Seals or unseals one block of the system's sealed format, written from its
description with the AES of python3-cryptography:

  seal_block.py seal|unseal KEY CHAINING IN OUT

KEY and CHAINING are 32 hexadecimal digits each. Packets carry at most 240
plain bytes (the first starts with two salt bytes) behind a six-byte header:
XOR and sum of the plain payload, its length - 1, the 16-bit sequence number
(1 first) and a zero; the payload is padded with zeros to whole blocks, and
each block is C(i) = AES(P(i)) XOR C(i-1), C(0) being the chaining value.
Unsealing exits with 1 when a check of a packet fails."""
import sys

from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

SALT = b"\x21\x43"


def checks(payload):
    xor, total = 0, 0
    for byte in payload:
        xor ^= byte
        total = (total + byte) & 0xFF
    return xor, total


def xor_blocks(a, b):
    return bytes(x ^ y for x, y in zip(a, b))


def seal(key, chaining, data):
    encrypt = Cipher(algorithms.AES(key), modes.ECB()).encryptor()
    out, sequence, first = bytearray(), 1, True
    while data or first:
        room = 238 if first else 240
        payload = (SALT if first else b"") + data[:room]
        data = data[room:]
        xor, total = checks(payload)
        out += bytes([xor, len(payload) - 1, sequence & 0xFF, sequence >> 8, 0, total])
        padded = payload + b"\0" * (-len(payload) % 16)
        for at in range(0, len(padded), 16):
            chaining = xor_blocks(encrypt.update(padded[at:at + 16]), chaining)
            out += chaining
        sequence, first = (sequence + 1) & 0xFFFF, False
    return bytes(out)


def unseal(key, chaining, block):
    decrypt = Cipher(algorithms.AES(key), modes.ECB()).decryptor()
    out, at = bytearray(), 0
    while at < len(block):
        count = block[at + 1] + 1
        padded = (count + 15) // 16 * 16
        body = block[at + 6:at + 6 + padded]
        plain = bytearray()
        for start in range(0, padded, 16):
            cipher_block = body[start:start + 16]
            plain += decrypt.update(xor_blocks(cipher_block, chaining))
            chaining = cipher_block
        if checks(plain) != (block[at], block[at + 5]) or block[at + 4] != 0:
            sys.exit(1)
        sequence = block[at + 2] | block[at + 3] << 8
        out += plain[2:count] if sequence == 1 else plain[:count]
        at += 6 + padded
    return bytes(out)


def main(action, key, chaining, source, target):
    key, chaining = bytes.fromhex(key), bytes.fromhex(chaining)
    with open(source, "rb") as stream:
        data = stream.read()
    result = seal(key, chaining, data) if action == "seal" else unseal(key, chaining, data)
    with open(target, "wb") as stream:
        stream.write(result)


if __name__ == "__main__":
    main(*sys.argv[1:6])
