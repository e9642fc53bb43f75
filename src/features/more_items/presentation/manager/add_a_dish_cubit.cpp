// SPDX-License-Identifier: Apache-2.0
#include "features/more_items/presentation/manager/add_a_dish_cubit.h"

#include <QPointer>

namespace tolvi {

// Carries one picture pick from request to announcement, across a wait during which the cubit may
// be destroyed.
AddADishCubit::AddADishCubit(ImagePickerFactory pickers, QObject *parent)
    : Cubit(QStringLiteral("AddADishCubit"), AddADishStates::Initial{}, parent), m_pickers(std::move(pickers)) {}

AddADishCubit::~AddADishCubit() {
    close();
}

QCoro::Task<> AddADishCubit::getImage() {
    QPointer<AddADishCubit> self(this);
    std::unique_ptr<ImagePickerService> picker = m_pickers ? m_pickers() : nullptr;
    if (!picker)
        co_return;
    const std::optional<QString> picked = co_await picker->pickImage();
    // After the wait the cubit may be gone, so no member is touched before this check.
    if (!self || !picked)
        co_return;
    // Stored before the state goes out, because AddADishView::onState() reads image().
    m_image = *picked;
    emitState(AddADishStates::PickedImage{*picked});
}

} // namespace tolvi
