#include "ui/qt_dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QKeyEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

#include "ui/conversions.h"
#include "ui/event_hook.h"

namespace qvx::ui {

QString QtFileFilter(const std::vector<forms::FileFilter>& filters) {
    QStringList entries;
    for (const auto& filter : filters) {
        QStringList patterns;
        for (const auto& pattern : filter.patterns) patterns << ToQString(pattern);
        // A description that already names its patterns, such as "Preset files (*.qvx)", keeps them once.
        const QString named = " (" + patterns.join(' ') + ")";
        const QString description = ToQString(filter.description);
        entries << (description.endsWith(named) ? description : description + named);
    }
    return entries.join(";;");
}

QtDialogs::QtDialogs(std::string title) : title_(std::move(title)) {}

void QtDialogs::showMessage(const std::string& text) {
    QMessageBox::information(QApplication::activeWindow(), ToQString(title_), ToQString(text),
                             QMessageBox::Ok);
}

void QtDialogs::showError(const std::string& text) {
    QMessageBox::critical(QApplication::activeWindow(), ToQString(title_), ToQString(text), QMessageBox::Ok);
}

// Details come with failures to read or write a file: an error.
void QtDialogs::showDetailedMessage(const std::string& text, const std::string& details) {
    QMessageBox box(QMessageBox::Critical, ToQString(title_), ToQString(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setDetailedText(ToQString(details));
    box.exec();
}

bool QtDialogs::confirmYesNo(const std::string& text, int helpContext, forms::DefaultAnswer preferred) {
    return confirm(text, QMessageBox::Yes, QMessageBox::No, helpContext,
                   preferred == forms::DefaultAnswer::No);
}

bool QtDialogs::confirmOkCancel(const std::string& text, int helpContext) {
    return confirm(text, QMessageBox::Ok, QMessageBox::Cancel, helpContext, false);
}

forms::SaveAnswer QtDialogs::askToSave(const std::string& text) {
    QMessageBox box(QMessageBox::Question, ToQString(title_), ToQString(text),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Don't save"));
    box.exec();
    if (box.clickedButton() == box.button(QMessageBox::Save)) return forms::SaveAnswer::Save;
    if (box.clickedButton() == box.button(QMessageBox::Discard)) return forms::SaveAnswer::DontSave;
    return forms::SaveAnswer::Cancel;
}

bool QtDialogs::confirm(const std::string& text, QMessageBox::StandardButton yes,
                        QMessageBox::StandardButton no, int helpContext, bool noIsDefault) {
    QMessageBox box(QMessageBox::Question, ToQString(title_), ToQString(text), yes | no,
                    QApplication::activeWindow());
    box.setDefaultButton(noIsDefault ? no : yes);
    if (helpContext != 0 && showHelp_) {
        QAbstractButton* help = box.addButton(QMessageBox::Help);
        // The box's own handling would close it: the button only shows the help.
        if (auto* buttons = box.findChild<QDialogButtonBox*>())
            QObject::disconnect(help, nullptr, buttons, nullptr);
        const auto show = [this, helpContext] { showHelp_(helpContext); };
        QObject::connect(help, &QAbstractButton::clicked, &box, show);
        // F1 in the question does the same.
        new EventHook(box, [show](QObject*, QEvent* event) {
            const bool f1 =
                event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1;
            if (f1) show();
            return f1;
        });
    }
    box.exec();
    return box.clickedButton() == box.button(yes);
}

std::optional<std::string> QtDialogs::openFile(const forms::FileDialogOptions& options) {
    return chooseFile(options, false);
}

std::optional<std::string> QtDialogs::saveFile(const forms::FileDialogOptions& options) {
    return chooseFile(options, true);
}

std::optional<std::string> QtDialogs::chooseFile(const forms::FileDialogOptions& options, bool save) {
    QFileDialog dialog(QApplication::activeWindow(), ToQString(options.title),
                       ToQString(options.initialDirectory));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(QtFileFilter(forms::ParseFileFilter(options.filter)));
    dialog.setDefaultSuffix(ToQString(options.defaultExtension));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.overwritePrompt);
    // A pattern such as "*.qvs" is a filter hint, not a name to preselect.
    if (!options.fileName.empty() && options.fileName.find_first_of("*?") == std::string::npos) {
        dialog.selectFile(ToQString(options.fileName));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return Std8(dialog.selectedFiles().front());
}

}  // namespace qvx::ui