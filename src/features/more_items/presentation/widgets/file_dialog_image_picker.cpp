// SPDX-License-Identifier: Apache-2.0
#include "features/more_items/presentation/widgets/file_dialog_image_picker.h"

#include <QCoroSignal>
#include <QFileDialog>
#include <QStandardPaths>

namespace tolvi {

// Shows a file dialog for one existing picture and suspends until it finishes, giving the chosen
// path, or nullopt on cancel or an empty selection.
QCoro::Task<std::optional<QString>> FileDialogImagePicker::pickImage() {
    QPointer<QFileDialog> dialog = new QFileDialog(m_parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(QStringLiteral("Pictures (*.png *.jpg *.jpeg *.bmp *.gif *.webp)"));
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    // The dialog deletes itself on close, so the guarded pointer is tested after the wait and
    // before the selection is read.
    if (result != QDialog::Accepted || !dialog || dialog->selectedFiles().isEmpty())
        co_return std::nullopt;
    co_return dialog->selectedFiles().constFirst();
}

} // namespace tolvi
