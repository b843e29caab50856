#pragma once

#include <QWidget>

class Form11;

// The radical picker. Its button grid arrives with the pickers' own work.
class Fbs : public QWidget {
    Q_OBJECT
public:
    explicit Fbs(Form11* main, QWidget* parent = nullptr);

private:
    Form11* m_main;
};
