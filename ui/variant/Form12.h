#pragma once

#include "AppSettings.h"

#include <QWidget>

class Form11;

// The variant dictionary window; created hidden at start and shown from the main window.
class Form12 : public QWidget {
    Q_OBJECT
public:
    Form12(Form11* main, const AppSettings& settings, QWidget* parent = nullptr);

private:
    Form11* m_main;
};
