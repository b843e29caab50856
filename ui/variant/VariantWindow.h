#pragma once

#include "AppSettings.h"

#include <QWidget>

class MainWindow;

// The variant dictionary window; created hidden at start and shown from the main window.
class VariantWindow : public QWidget {
    Q_OBJECT
public:
    VariantWindow(MainWindow* main, const AppSettings& settings, QWidget* parent = nullptr);

private:
    MainWindow* m_main;
};
