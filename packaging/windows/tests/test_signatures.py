# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""A signed build: the program, its installer and its Windows Installer package each carry an
intact Authenticode signature by the certificate that the build was given, which another
certificate does not vouch for and a changed byte breaks; and the key's passphrase is in none
of the build's own files.
"""

import os
import shutil
import subprocess
import tempfile
import unittest

import authenticode

SIGNED = [os.environ.get(f"FRACTION_DRILL_{name}", "") for name in ("EXE", "INSTALLER", "MSI")]
BUILD_DIR = os.environ.get("FRACTION_DRILL_BUILD_DIR", "")
# The build's own text files, which a secret must never reach.
BUILD_FILE_SUFFIXES = (".txt", ".make", ".cmake", ".sh", ".nsi", ".wxs", "Makefile", ".json")


class SignaturesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp()
        cls.certificate = authenticode.certificate(cls.work)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work)

    def test_every_file_is_signed_by_the_certificate(self):
        self.assertTrue(all(SIGNED), SIGNED)
        subject = subprocess.run(["openssl", "x509", "-in", self.certificate, "-noout",
                                  "-subject", "-nameopt", "compat"], check=True,
                                 capture_output=True, text=True).stdout.strip()
        for path in SIGNED:
            with self.subTest(file=os.path.basename(path)):
                holds, said = authenticode.verify(path, self.certificate)
                self.assertTrue(holds, said)
                self.assertIn("Subject: " + subject.removeprefix("subject="), said)

    def test_another_certificate_does_not_vouch_for_them(self):
        key, other = os.path.join(self.work, "other.key"), os.path.join(self.work, "other.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                        "-subj", "/CN=Someone else", "-keyout", key, "-out", other],
                       check=True, capture_output=True)
        for path in SIGNED:
            with self.subTest(file=os.path.basename(path)):
                holds, said = authenticode.verify(path, other)
                self.assertFalse(holds, said)

    def test_a_changed_byte_breaks_the_signature(self):
        for path in SIGNED:
            with self.subTest(file=os.path.basename(path)):
                changed = os.path.join(self.work, "changed-" + os.path.basename(path))
                with open(path, "rb") as original:
                    data = bytearray(original.read())
                # Halfway: in the program's code, the installer's packed files or the package's
                # cabinet, all of which the signature covers.
                data[len(data) // 2] ^= 0xFF
                with open(changed, "wb") as copy:
                    copy.write(data)
                holds, said = authenticode.verify(changed, self.certificate)
                self.assertFalse(holds, said)

    def test_the_passphrase_is_in_no_build_file(self):
        secret = authenticode.passphrase()
        self.assertTrue(secret, "the test's key has a passphrase")
        looked_at = 0
        for directory, _subdirectories, files in os.walk(BUILD_DIR):
            for name in files:
                if not name.endswith(BUILD_FILE_SUFFIXES):
                    continue
                path = os.path.join(directory, name)
                with open(path, "rb") as build_file:
                    self.assertNotIn(secret.encode(), build_file.read(), path)
                looked_at += 1
        self.assertGreater(looked_at, 0)


if __name__ == "__main__":
    unittest.main()
