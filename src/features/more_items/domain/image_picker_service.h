// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tolvi {

// Picks one picture file on the terminal (on the desktop a file-open dialog
// for pictures). Answers the file's path, or none when the cashier picked
// nothing.
class ImagePickerService {
public:
    virtual ~ImagePickerService() = default;
    virtual QCoro::Task<std::optional<QString>> pickImage() = 0;
};

// Makes a new picker for each pick.
using ImagePickerFactory = std::function<std::unique_ptr<ImagePickerService>()>;

} // namespace tolvi
