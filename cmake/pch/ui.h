// SPDX-License-Identifier: Apache-2.0
// Precompiled for the screens (ui, app) and the programs built on them: the
// headers of the libraries without widgets and the widgets used everywhere.
#pragma once

#include "core.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
