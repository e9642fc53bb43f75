// SPDX-License-Identifier: Apache-2.0
// Precompiled for the test programs without widgets: QtTest on top of the
// core's headers.
#pragma once

#include "core.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
