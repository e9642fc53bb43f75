// SPDX-License-Identifier: Apache-2.0
#pragma once

#include "features/more_items/domain/image_picker_service.h"

#include <QPointer>
#include <QWidget>

namespace tolvi {

// The desktop's picture picker: a file-open dialog for picture files over
// `parent`, shown without blocking the event loop.
class FileDialogImagePicker final : public ImagePickerService {
public:
    explicit FileDialogImagePicker(QWidget *parent = nullptr) : m_parent(parent) {}
    QCoro::Task<std::optional<QString>> pickImage() override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace tolvi
