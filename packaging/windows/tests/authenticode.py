# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Authenticode signatures checked with osslsigncode against the certificate that the build was
given, which the build's signing settings name for the tests too."""

import os
import subprocess

PKCS12 = os.environ.get("FRACTION_DRILL_SIGN_PKCS12", "")
CERTIFICATE = os.environ.get("FRACTION_DRILL_SIGN_CERTIFICATE", "")
PASSWORD_FILE = os.environ.get("FRACTION_DRILL_SIGN_PASSWORD_FILE", "")
PASSWORD_ENV = os.environ.get("FRACTION_DRILL_SIGN_PASSWORD_ENV", "")


def signing():
    """Whether the build signs the Windows files."""
    return bool(PKCS12 or CERTIFICATE)


def passphrase():
    """The signing key's passphrase, where the settings say it is; empty if it has none."""
    if PASSWORD_FILE:
        with open(PASSWORD_FILE, encoding="utf-8") as secret:
            return secret.read()
    return os.environ[PASSWORD_ENV] if PASSWORD_ENV else ""


def certificate(directory):
    """The signing certificate as a PEM file: the one given, or the one in the PKCS#12 file,
    taken out into the directory."""
    if CERTIFICATE:
        return CERTIFICATE
    pem = os.path.join(directory, "signer.pem")
    subprocess.run(["openssl", "pkcs12", "-in", PKCS12, "-nokeys", "-clcerts", "-out", pem,
                    "-passin", "stdin"], input=passphrase(), text=True, check=True,
                   capture_output=True)
    return pem


def verify(path, ca_file):
    """osslsigncode's verdict on the file's signature against the certificate as the one
    trusted: (whether it holds, what osslsigncode said)."""
    checked = subprocess.run(["osslsigncode", "verify", "-CAfile", ca_file, "-in", path],
                             capture_output=True, text=True)
    said = checked.stdout + checked.stderr
    return checked.returncode == 0 and "Signature verification: ok" in said, said
