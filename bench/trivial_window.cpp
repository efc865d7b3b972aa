// The peer of the window start-up figures: a Qt Widgets program that shows one
// window with a label and a button, and nothing else.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Trivial");
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel("A trivial window"));
    layout->addWidget(new QPushButton("Close"));
    window.show();
    return app.exec();
}
