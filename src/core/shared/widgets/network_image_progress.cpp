// SPDX-License-Identifier: Apache-2.0
#include "core/shared/widgets/network_image_progress.h"

#include "core/shared/widgets/spinner.h"
#include "core/utils/app_colors.h"

#include <QVBoxLayout>

namespace tolvi {

// Turns byte counts into a spinner state: setProgress hands the result of fractionOf to the
// spinner, which draws a fixed arc for a value and spins for nullopt.
NetworkImageProgress::NetworkImageProgress(QWidget *parent) : QWidget(parent), m_spinner(new Spinner(this, 28)) {
    setObjectName(QStringLiteral("networkImageProgress"));
    m_spinner->setColors(Qt::transparent, AppColors::accent);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_spinner, 0, Qt::AlignCenter);
}

std::optional<double> NetworkImageProgress::fractionOf(qint64 loaded, qint64 expected) {
    // The first test also keeps zero from being the divisor: 50 of 200 gives 0.25.
    if (expected <= 0 || expected < loaded)
        return std::nullopt;
    return double(loaded) / double(expected);
}

void NetworkImageProgress::setProgress(qint64 loaded, qint64 expected) {
    m_spinner->setFraction(fractionOf(loaded, expected));
}

} // namespace tolvi
