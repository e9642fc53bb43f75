// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/more_items/domain/image_picker_service.h"
#include "features/more_items/presentation/manager/add_a_dish_states.h"

namespace tolvi {

// The add-a-dish form's state holder: keeps the picked picture. Nothing is
// saved anywhere; the picture is gone with the screen.
class AddADishCubit : public Cubit<AddADishStates> {
    Q_OBJECT
public:
    explicit AddADishCubit(ImagePickerFactory pickers, QObject *parent = nullptr);
    ~AddADishCubit() override;

    // Asks a new picker for a picture; a picked file is kept and announced
    // as pickedImage, nothing picked changes nothing.
    QCoro::Task<> getImage();
    const std::optional<QString> &image() const { return m_image; }

private:
    ImagePickerFactory m_pickers;
    std::optional<QString> m_image;
};

} // namespace tolvi
