// SPDX-License-Identifier: Apache-2.0
// Precompiled for the test programs with screens: QtTest (with its widget
// helpers) on top of the screens' headers.
#pragma once

#include "ui.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
