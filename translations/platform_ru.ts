<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AccessLevel::AccessLevelDialog</name>
    <message>
        <source>Change password...</source>
        <translation type="vanished">Сменить пароль...</translation>
    </message>
    <message>
        <location filename="../src/platform/accesslevel/accessleveldialog.cpp" line="+24"/>
        <source>Access level</source>
        <translation>Уровень доступа</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>User</source>
        <translation>Пользователь</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Service</source>
        <translation>Сервисный</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Factory</source>
        <translation>Заводской</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation type="vanished">Уровень:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="vanished">Пароль:</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>C&amp;hange password...</source>
        <translation>&amp;Сменить пароль...</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>&amp;Level:</source>
        <translation>&amp;Уровень:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Password:</source>
        <translation>&amp;Пароль:</translation>
    </message>
    <message>
        <location line="+27"/>
        <location line="+33"/>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <location line="-33"/>
        <source>The password is wrong.</source>
        <translation>Неверный пароль.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>The current password is wrong.</source>
        <translation>Текущий пароль неверен.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The new password must not be empty.</source>
        <translation>Новый пароль не может быть пустым.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The new password and its repetition differ.</source>
        <translation>Новый пароль и его повтор не совпадают.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The password cannot be stored.</source>
        <translation>Не удалось сохранить пароль.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The password is not changed.</source>
        <translation>Пароль не изменён.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The password of the level &quot;%1&quot; is changed.</source>
        <translation>Пароль уровня «%1» изменён.</translation>
    </message>
</context>
<context>
    <name>AccessLevel::AccessLevelPlugin</name>
    <message>
        <location filename="../src/platform/accesslevel/accesslevelplugin.cpp" line="+76"/>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The password is wrong. The access level is not changed.</source>
        <translation>Неверный пароль. Уровень доступа не изменён.</translation>
    </message>
</context>
<context>
    <name>AccessLevel::BaseAccessLevel</name>
    <message>
        <location filename="../src/platform/accesslevel/baseaccesslevel.cpp" line="+35"/>
        <source>Cannot open %1: %2</source>
        <translation>Не удаётся открыть %1: %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: the root element is not &quot;accesslevel&quot;</source>
        <translation>%1: корневой элемент — не &quot;accesslevel&quot;</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1: line %2: %3</source>
        <translation>%1: строка %2: %3</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>bad or repeated entry &quot;%1&quot;</source>
        <translation>неверная или повторная запись «%1»</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>%1 holds the access table of version %2, not %3.</source>
        <translation>%1 содержит таблицу доступа версии %2, а не %3.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>%1 has no access level &quot;%2&quot;.</source>
        <translation>В %1 нет уровня доступа «%2».</translation>
    </message>
</context>
<context>
    <name>AccessLevel::ChangePasswordDialog</name>
    <message>
        <location filename="../src/platform/accesslevel/changepassworddialog.cpp" line="+17"/>
        <source>Change password</source>
        <translation>Смена пароля</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>C&amp;urrent password:</source>
        <translation>&amp;Текущий пароль:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;New password:</source>
        <translation>&amp;Новый пароль:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Repeat the new password:</source>
        <translation>&amp;Повторите новый пароль:</translation>
    </message>
    <message>
        <source>Current password:</source>
        <translation type="vanished">Текущий пароль:</translation>
    </message>
    <message>
        <source>New password:</source>
        <translation type="vanished">Новый пароль:</translation>
    </message>
    <message>
        <source>Repeat the new password:</source>
        <translation type="vanished">Повторите новый пароль:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Access level: %1</source>
        <translation>Уровень доступа: %1</translation>
    </message>
</context>
<context>
    <name>Charts::Internal::ChartWidget</name>
    <message>
        <location filename="../src/platform/charts/chartwidget.cpp" line="+98"/>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Keep the picture still; new data is shown on resuming</source>
        <translation>Остановить изображение; новые данные появятся после продолжения</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Whole chart</source>
        <translation>Весь график</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Undo zoom and pan. Drag with the left button to zoom, with the middle button to pan; a right click also shows the whole chart</source>
        <translation>Отменить масштабирование и сдвиг. Протягивание левой кнопкой мыши увеличивает, средней — сдвигает; щелчок правой кнопкой тоже показывает весь график</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Save image...</source>
        <translation>Рисунок...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Save the chart as it is shown as a PNG picture</source>
        <translation>Сохранить график в том виде, как он показан, в рисунок PNG</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Save data...</source>
        <translation>Данные...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Save the chart&apos;s data as a CSV file</source>
        <translation>Сохранить данные графика в файл CSV</translation>
    </message>
    <message>
        <location line="+75"/>
        <source>the picture could not be made</source>
        <translation>не удалось построить изображение</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Save the chart as a picture</source>
        <translation>Сохранение графика в рисунок</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>PNG pictures (*.png)</source>
        <translation>Рисунки PNG (*.png)</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+12"/>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>The picture could not be saved to %1: %2</source>
        <translation>Не удалось сохранить рисунок в %1: %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Save the chart&apos;s data</source>
        <translation>Сохранение данных графика</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>CSV files (*.csv)</source>
        <translation>Файлы CSV (*.csv)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The data could not be saved to %1: %2</source>
        <translation>Не удалось сохранить данные в %1: %2</translation>
    </message>
</context>
<context>
    <name>Charts::Internal::ChartsPlugin</name>
    <message>
        <location filename="../src/platform/charts/chartsplugin.cpp" line="+54"/>
        <source>Charts</source>
        <translation>Графики</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Chart</source>
        <translation>График</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Spectrum</source>
        <translation>Спектр</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Oscilloscope</source>
        <translation>Осциллограф</translation>
    </message>
</context>
<context>
    <name>Charts::Internal::CurveChart</name>
    <message>
        <location filename="../src/platform/charts/curvechart.cpp" line="+187"/>
        <source>Scale on the right axis</source>
        <translation>Шкала на правой оси</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Series,Time,Value</source>
        <translation>Ряд,Время,Значение</translation>
    </message>
</context>
<context>
    <name>Charts::Internal::HistogramWidget</name>
    <message>
        <location filename="../src/platform/charts/histogramwidget.cpp" line="+63"/>
        <source>Series,From (Hz),To (Hz),Value</source>
        <translation>Ряд,От (Гц),До (Гц),Значение</translation>
    </message>
</context>
<context>
    <name>Charts::Internal::Oscilloscope</name>
    <message>
        <location filename="../src/platform/charts/oscilloscope.cpp" line="+41"/>
        <source>Series,Time (s),Value</source>
        <translation>Ряд,Время (с),Значение</translation>
    </message>
</context>
<context>
    <name>Core::Internal::CorePlugin</name>
    <message>
        <location filename="../src/platform/core/coreplugin.cpp" line="+61"/>
        <source>The settings could not be read and were moved to %1. The program starts with default settings.</source>
        <translation>Не удалось прочитать настройки, они перемещены в %1. Программа запускается с настройками по умолчанию.</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
</context>
<context>
    <name>Core::Internal::MainWindow</name>
    <message>
        <location filename="../src/platform/core/mainwindow.cpp" line="+46"/>
        <source>KORVAT-RV configurator</source>
        <translation>Конфигуратор KORVAT-RV</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Settings...</source>
        <translation>&amp;Настройки...</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>E&amp;xit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;About...</source>
        <translation>&amp;О программе...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <location line="+134"/>
        <source>(not loaded: %1)</source>
        <translation>(не загружен: %1)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>KORVAT-RV configurator %1

Plug-ins:
%2

Settings folder: %3
Work path: %4</source>
        <translation>Конфигуратор KORVAT-RV %1

Модули:
%2

Папка настроек: %3
Рабочая папка: %4</translation>
    </message>
</context>
<context>
    <name>Core::Internal::SettingsDialog</name>
    <message>
        <location filename="../src/platform/core/settingsdialog.cpp" line="+19"/>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>System</source>
        <translation>Как в системе</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The language changes at the next start of the program.</source>
        <translation>Язык сменится при следующем запуске программы.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Interface language:</source>
        <translation>Язык интерфейса:</translation>
    </message>
</context>
<context>
    <name>Core::SettingsDatabase</name>
    <message>
        <location filename="../src/platform/core/settingsdatabase.cpp" line="+52"/>
        <source>Cannot move the unreadable settings store %1 aside</source>
        <translation>Не удаётся переместить нечитаемое хранилище настроек %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Settings cannot be stored in %1</source>
        <translation>Не удаётся сохранить настройки в %1</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>Cannot store the setting %1: %2</source>
        <translation>Не удаётся сохранить настройку %1: %2</translation>
    </message>
</context>
<context>
    <name>DataBaseConfiguration</name>
    <message>
        <location filename="../src/platform/databasedriver/databaseconfiguration.cpp" line="+41"/>
        <source>The option %1 needs a value.</source>
        <translation>Для параметра %1 нужно значение.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The database port &quot;%1&quot; is not a port number.</source>
        <translation>Порт базы данных «%1» не является номером порта.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Unknown database option %1.</source>
        <translation>Неизвестный параметр базы данных %1.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Give either -db-sqlite or -db-host, not both.</source>
        <translation>Укажите либо -db-sqlite, либо -db-host, но не оба.</translation>
    </message>
</context>
<context>
    <name>DataBaseDriver::Internal::DataBaseWorker</name>
    <message>
        <location filename="../src/platform/databasedriver/databaseworker.cpp" line="+72"/>
        <source>Cannot open the calibration database (%1): %2</source>
        <translation>Не удаётся открыть базу данных калибровки (%1): %2</translation>
    </message>
</context>
<context>
    <name>DataViewer::DataViewerPlugin</name>
    <message>
        <location filename="../src/platform/dataviewer/dataviewerplugin.cpp" line="+40"/>
        <source>Devices and parameters</source>
        <translation>Устройства и параметры</translation>
    </message>
</context>
<context>
    <name>DataViewer::DataViewerWidget</name>
    <message>
        <location filename="../src/platform/dataviewer/dataviewerwidget.cpp" line="+54"/>
        <location line="+45"/>
        <source>&amp;Unlock writing</source>
        <translation>&amp;Разрешить запись</translation>
    </message>
    <message>
        <location line="-35"/>
        <source>Allow writing parameters: double-click a value to change it</source>
        <translation>Разрешить запись параметров: значение меняется двойным щелчком</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>&amp;Lock writing</source>
        <translation>&amp;Запретить запись</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>The port is used by another program or access to it is denied.</source>
        <translation>Порт занят другой программой, или доступ к нему запрещён.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Port error %1.</source>
        <translation>Ошибка порта %1.</translation>
    </message>
    <message>
        <location line="+31"/>
        <location line="+63"/>
        <source>Writing is locked: press &quot;Unlock writing&quot; first.</source>
        <translation>Запись запрещена: сначала нажмите «Разрешить запись».</translation>
    </message>
    <message>
        <location line="-55"/>
        <source>Writing %1...</source>
        <translation>Запись %1...</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Writing is unlocked: double-click a value to change it.</source>
        <translation>Запись разрешена: значение меняется двойным щелчком.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Writing is locked.</source>
        <translation>Запись запрещена.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 is written.</source>
        <translation>Значение %1 записано.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Writing %1 failed: %2</source>
        <translation>Не удалось записать %1: %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Chart colour of %1</source>
        <translation>Цвет графика %1</translation>
    </message>
</context>
<context>
    <name>DataViewer::DeviceList</name>
    <message>
        <location filename="../src/platform/dataviewer/devicelist.cpp" line="+16"/>
        <source>Disconnect</source>
        <translation>Отключить</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Model</source>
        <translation>Модель</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Serial number</source>
        <translation>Заводской номер</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Firmware</source>
        <translation>Версия ПО</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Hardware %1, made %2, Modbus address %3</source>
        <translation>Аппаратная версия %1, изготовлен %2, адрес Modbus %3</translation>
    </message>
</context>
<context>
    <name>DataViewer::ParameterTree</name>
    <message>
        <location filename="../src/platform/dataviewer/parametertree.cpp" line="+87"/>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Unit</source>
        <translation>Ед. изм.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Chart</source>
        <translation>График</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <location line="+123"/>
        <source>Show on the chart; double-click to choose the colour</source>
        <translation>Показать на графике; двойной щелчок — выбор цвета</translation>
    </message>
    <message>
        <location line="-169"/>
        <source>Not read in the last poll; last read at %1</source>
        <translation>Не прочитан при последнем опросе; последнее чтение в %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not read yet</source>
        <translation>Ещё не прочитан</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Read at %1</source>
        <translation>Прочитан в %1</translation>
    </message>
</context>
<context>
    <name>DataViewer::TagWriter</name>
    <message>
        <location filename="../src/platform/dataviewer/tagwriter.cpp" line="+53"/>
        <source>The parameter cannot be written.</source>
        <translation>Параметр нельзя записать.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>There is no connection to the device.</source>
        <translation>Нет связи с устройством.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&quot;%1&quot; is not a value of %2: enter 0 or 1.</source>
        <translation>«%1» — недопустимое значение %2: введите 0 или 1.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&quot;%1&quot; is not a value of %2.</source>
        <translation>«%1» — недопустимое значение %2.</translation>
    </message>
    <message>
        <location line="+30"/>
        <location line="+25"/>
        <source>The request cannot be made.</source>
        <translation>Не удаётся сформировать запрос.</translation>
    </message>
</context>
<context>
    <name>DataViewer::ViewerDescription</name>
    <message>
        <location filename="../src/platform/dataviewer/viewerdescription.cpp" line="+37"/>
        <source>%1: line %2: %3</source>
        <translation>%1: строка %2: %3</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Cannot open %1: %2</source>
        <translation>Не удаётся открыть %1: %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1: the root element is not &quot;dataviewer&quot;</source>
        <translation>%1: корневой элемент — не &quot;dataviewer&quot;</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1: the file is for version %2, not %3</source>
        <translation>%1: файл для версии %2, а не %3</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>a group needs a new id, gate &quot;enable&quot; or &quot;lock&quot; and flags 0 or 1</source>
        <translation>группе нужны новый id, условие &quot;enable&quot; или &quot;lock&quot; и флаги 0 или 1</translation>
    </message>
</context>
<context>
    <name>ExtensionSystem::PluginManager</name>
    <message>
        <location filename="../src/platform/extensionsystem/pluginmanager.cpp" line="+69"/>
        <source>%1 is skipped: %2</source>
        <translation>%1 пропущен: %2</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Plug-in %1 found twice: %2 is ignored</source>
        <translation>Модуль %1 найден дважды: %2 пропущен</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Plug-in %1 is skipped: circular dependency</source>
        <translation>Модуль %1 пропущен: циклическая зависимость</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Plug-in %1 is skipped: it needs %2 %3, which is missing</source>
        <translation>Модуль %1 пропущен: ему нужен %2 %3, которого нет</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+36"/>
        <source>Plug-in %1 is skipped: its dependency %2 could not be loaded</source>
        <translation>Модуль %1 пропущен: не удалось загрузить его зависимость %2</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Plug-in %1 is skipped: %2</source>
        <translation>Модуль %1 пропущен: %2</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>it is not an application plug-in</source>
        <translation>это не модуль этой программы</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Plug-in %1 failed to initialise: %2</source>
        <translation>Не удалось инициализировать модуль %1: %2</translation>
    </message>
</context>
<context>
    <name>ModbusConnection</name>
    <message>
        <location filename="../src/platform/modbusdriver/modbusconnection.cpp" line="+125"/>
        <source>The connection is not open</source>
        <translation>Соединение не открыто</translation>
    </message>
    <message>
        <location line="+244"/>
        <source>No reply within %1 ms</source>
        <translation>Нет ответа в течение %1 мс</translation>
    </message>
</context>
<context>
    <name>ModbusDriver::ModbusDriverCore::ModbusConnection</name>
    <message>
        <location line="+228"/>
        <source>The connection was closed</source>
        <translation>Соединение закрыто</translation>
    </message>
</context>
<context>
    <name>ModbusDriver::ModbusDriverCore::SerialTransport</name>
    <message>
        <location filename="../src/platform/modbusdriver/serialtransport.cpp" line="+242"/>
        <source>The serial port %1 was lost (unplugged or failed)</source>
        <translation>Последовательный порт %1 потерян (отключён или неисправен)</translation>
    </message>
</context>
<context>
    <name>ModbusDriver::ModbusDriverCore::TcpTransport</name>
    <message>
        <location filename="../src/platform/modbusdriver/tcptransport.cpp" line="+45"/>
        <location line="+121"/>
        <source>The connection was closed by the peer</source>
        <translation>Соединение закрыто другой стороной</translation>
    </message>
    <message>
        <location line="-94"/>
        <source>Invalid network address %1:%2</source>
        <translation>Неверный сетевой адрес %1:%2</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>No connection to %1</source>
        <translation>Нет соединения с %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Incomplete reply</source>
        <translation>Неполный ответ</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Malformed reply header from %1; the connection is reset</source>
        <translation>Неверный заголовок ответа от %1; соединение сброшено</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Reply to an earlier request (transaction %1)</source>
        <translation>Ответ на более ранний запрос (транзакция %1)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Reply from unit %1</source>
        <translation>Ответ от устройства %1</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Connecting to %1 took longer than %2 ms</source>
        <translation>Подключение к %1 заняло больше %2 мс</translation>
    </message>
</context>
<context>
    <name>ModbusFraming</name>
    <message>
        <location filename="../src/platform/modbusdriver/modbusconnection.cpp" line="-233"/>
        <location filename="../src/platform/modbusdriver/modbusframing.cpp" line="+103"/>
        <source>CRC error in the reply</source>
        <translation>Ошибка CRC в ответе</translation>
    </message>
    <message>
        <location filename="../src/platform/modbusdriver/modbusframing.cpp" line="-6"/>
        <source>Incomplete reply</source>
        <translation>Неполный ответ</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Reply from slave address %1</source>
        <translation>Ответ от ведомого с адресом %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Unreadable bytes instead of a reply</source>
        <translation>Нечитаемые байты вместо ответа</translation>
    </message>
</context>
<context>
    <name>ModbusRequest</name>
    <message>
        <location filename="../src/platform/modbusdriver/modbusrequest.cpp" line="+82"/>
        <source>A read of %1 coils does not fit a frame</source>
        <translation>Чтение %1 флагов не помещается в кадр</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>A read of %1 registers does not fit a frame</source>
        <translation>Чтение %1 регистров не помещается в кадр</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>A single coil write needs one value</source>
        <translation>Для записи одного флага нужно одно значение</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A single register write needs one value</source>
        <translation>Для записи одного регистра нужно одно значение</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>A write of %1 coils does not fit a frame</source>
        <translation>Запись %1 флагов не помещается в кадр</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>A write of %1 registers does not fit a frame</source>
        <translation>Запись %1 регистров не помещается в кадр</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>A file record read of %1 bytes is not an even count from 2 to %2</source>
        <translation>Чтение файловой записи длиной %1 байт: нужно чётное число от 2 до %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>A file record write of %1 bytes is not an even count from 2 to %2</source>
        <translation>Запись файловой записи длиной %1 байт: нужно чётное число от 2 до %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>A file record length of %1 bytes does not match %2 registers</source>
        <translation>Длина файловой записи %1 байт не соответствует %2 регистрам</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Function %1 is not supported</source>
        <translation>Функция %1 не поддерживается</translation>
    </message>
    <message>
        <location line="+77"/>
        <source>Empty reply</source>
        <translation>Пустой ответ</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Malformed exception reply</source>
        <translation>Неверный ответ с исключением</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The reply has function code %1 instead of %2</source>
        <translation>В ответе код функции %1 вместо %2</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>The reply does not carry %1 bits</source>
        <translation>В ответе нет %1 бит</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The reply does not carry %1 registers</source>
        <translation>В ответе нет %1 регистров</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>The reply does not confirm the write</source>
        <translation>Ответ не подтверждает запись</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+28"/>
        <source>The byte count of the reply does not match its length</source>
        <translation>Счётчик байтов ответа не соответствует его длине</translation>
    </message>
    <message>
        <location line="-16"/>
        <source>The byte counts of the file record reply do not match its length</source>
        <translation>Счётчики байтов ответа с файловыми записями не соответствуют его длине</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file record reply has reference type %1</source>
        <translation>В ответе с файловой записью тип ссылки %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The file record reply carries %1 bytes instead of %2</source>
        <translation>В ответе с файловой записью %1 байт вместо %2</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The reply does not confirm the file record write</source>
        <translation>Ответ не подтверждает запись файловой записи</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>illegal function</source>
        <translation>недопустимая функция</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>illegal data address</source>
        <translation>недопустимый адрес данных</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>illegal data value</source>
        <translation>недопустимое значение данных</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>server device failure</source>
        <translation>отказ устройства</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>acknowledge</source>
        <translation>запрос принят</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>server device busy</source>
        <translation>устройство занято</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>memory parity error</source>
        <translation>ошибка чётности памяти</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>gateway path unavailable</source>
        <translation>путь шлюза недоступен</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>gateway target device failed to respond</source>
        <translation>устройство за шлюзом не отвечает</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>unknown exception</source>
        <translation>неизвестное исключение</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Modbus exception %1 (%2)</source>
        <translation>Исключение Modbus %1 (%2)</translation>
    </message>
</context>
<context>
    <name>ModbusTrafficLog</name>
    <message>
        <location filename="../src/platform/modbusdriver/modbustraffic.cpp" line="+26"/>
        <source>%1 %2, count %3</source>
        <translation>%1 %2, количество %3</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+4"/>
        <source>%1 %2 = %3</source>
        <translation>%1 %2 = %3</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 file %2, record %3, length %4</source>
        <translation>%1 файл %2, запись %3, длина %4</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>1 register: %1</source>
        <translation>1 рег.: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 registers: %2</source>
        <translation>%1 рег.: %2</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n byte(s) of bits</source>
        <translation>
            <numerusform>%n байт битов</numerusform>
            <numerusform>%n байта битов</numerusform>
            <numerusform>%n байт битов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>Slave ID, %n byte(s)</source>
        <translation>
            <numerusform>Идентификатор ведомого, %n байт</numerusform>
            <numerusform>Идентификатор ведомого, %n байта</numerusform>
            <numerusform>Идентификатор ведомого, %n байт</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>File record, %n byte(s)</source>
        <translation>
            <numerusform>Файловая запись, %n байт</numerusform>
            <numerusform>Файловая запись, %n байта</numerusform>
            <numerusform>Файловая запись, %n байт</numerusform>
        </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Confirmed</source>
        <translation>Подтверждено</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Read coils</source>
        <translation>Чтение флагов</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Read discrete inputs</source>
        <translation>Чтение дискретных входов</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Read holding registers</source>
        <translation>Чтение регистров хранения</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Read input registers</source>
        <translation>Чтение входных регистров</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Write single coil</source>
        <translation>Запись одного флага</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Write single register</source>
        <translation>Запись одного регистра</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Write multiple coils</source>
        <translation>Запись нескольких флагов</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Write multiple registers</source>
        <translation>Запись нескольких регистров</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Report slave ID</source>
        <translation>Идентификация ведомого</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Read file record</source>
        <translation>Чтение файловой записи</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Write file record</source>
        <translation>Запись файловой записи</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Function %1</source>
        <translation>Функция %1</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Exception %1</source>
        <translation>Исключение %1</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Time	Direction	Address	Function	Summary	Bytes	Reply time</source>
        <translation>Время	Направление	Адрес	Функция	Содержание	Байты	Время ответа</translation>
    </message>
</context>
<context>
    <name>OSDNotification::MessageLog</name>
    <message>
        <location filename="../src/platform/osdnotification/messagelog.cpp" line="+151"/>
        <source>Outcome</source>
        <translation>Результат</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>All messages</source>
        <translation>Все сообщения</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Failures</source>
        <translation>Ошибки</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Successes</source>
        <translation>Успешные</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Filter</source>
        <translation>Фильтр</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Save...</source>
        <translation>Сохранить...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>Save the message log</source>
        <translation>Сохранение журнала сообщений</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>Текстовые файлы (*.txt);;Все файлы (*)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The message log could not be saved to %1: %2</source>
        <translation>Не удалось сохранить журнал сообщений в %1: %2</translation>
    </message>
</context>
<context>
    <name>OSDNotification::MessageLogModel</name>
    <message>
        <location line="-116"/>
        <source>Failure</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Success</source>
        <translation>Успешно</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Page</source>
        <translation>Страница</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Outcome</source>
        <translation>Результат</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Message</source>
        <translation>Сообщение</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reason</source>
        <translation>Причина</translation>
    </message>
</context>
<context>
    <name>OSDNotification::OSDNotificationPlugin</name>
    <message>
        <location filename="../src/platform/osdnotification/osdnotificationplugin.cpp" line="+44"/>
        <source>Messages</source>
        <translation>Сообщения</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../src/app/main.cpp" line="+165"/>
        <source>No plug-ins found in %1</source>
        <translation>В %1 не найдено модулей</translation>
    </message>
    <message>
        <location filename="../src/platform/core/configinstaller.cpp" line="+76"/>
        <source>Cannot install %1</source>
        <translation>Не удаётся установить %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Cannot write %1</source>
        <translation>Не удаётся записать %1</translation>
    </message>
    <message>
        <location filename="../src/platform/extensionsystem/pluginspec.cpp" line="+35"/>
        <source>%1 is not a plug-in of this application</source>
        <translation>%1 не является модулем этой программы</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1: the plug-in metadata lacks a name or a valid version</source>
        <translation>%1: в метаданных модуля нет имени или верной версии</translation>
    </message>
</context>
<context>
    <name>QXlsx::Document</name>
    <message>
        <location filename="../src/xlsx/document.cpp" line="+41"/>
        <source>The file &quot;%1&quot; does not exist.</source>
        <translation>Файл «%1» не существует.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file &quot;%1&quot; cannot be opened: %2.</source>
        <translation>Не удаётся открыть файл «%1»: %2.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file &quot;%1&quot; is larger than %2 MiB; it is not read.</source>
        <translation>Файл «%1» больше %2 МиБ; он не читается.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The file &quot;%1&quot; is an old binary spreadsheet (.xls) or an encrypted workbook; this format cannot be read. Save it as an .xlsx workbook and open that.</source>
        <translation>Файл «%1» — старая двоичная таблица (.xls) или зашифрованная книга; этот формат не читается. Сохраните его как книгу .xlsx и откройте её.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The file &quot;%1&quot; is not an .xlsx workbook; its format cannot be read.</source>
        <translation>Файл «%1» не является книгой .xlsx; его формат не читается.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The file &quot;%1&quot; cannot be read as an .xlsx workbook: %2.</source>
        <translation>Файл «%1» не читается как книга .xlsx: %2.</translation>
    </message>
    <message>
        <location line="+43"/>
        <location line="+15"/>
        <location line="+57"/>
        <source>No workbook is open.</source>
        <translation>Книга не открыта.</translation>
    </message>
    <message>
        <location line="-66"/>
        <source>The sheet &quot;%1&quot; is not a worksheet.</source>
        <translation>Лист «%1» не является рабочим листом.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The workbook has no sheet &quot;%1&quot;.</source>
        <translation>В книге нет листа «%1».</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The sheet cannot be added: %1.</source>
        <translation>Не удаётся добавить лист: %1.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>No worksheet is selected.</source>
        <translation>Рабочий лист не выбран.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Row %1, column %2 lies outside a sheet.</source>
        <translation>Строка %1, столбец %2 лежат за пределами листа.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A value of type %1 cannot be written to cell %2.</source>
        <translation>Значение типа %1 нельзя записать в ячейку %2.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>&quot;%1&quot; is not a cell reference.</source>
        <translation>«%1» — не ссылка на ячейку.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The workbook has no file name yet.</source>
        <translation>У книги ещё нет имени файла.</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+3"/>
        <location line="+2"/>
        <source>The file &quot;%1&quot; cannot be written: %2.</source>
        <translation>Не удаётся записать файл «%1»: %2.</translation>
    </message>
</context>
<context>
    <name>QXlsx::Styles</name>
    <message>
        <location filename="../src/xlsx/styles.cpp" line="+95"/>
        <source>the root element is not a style sheet</source>
        <translation>корневой элемент — не таблица стилей</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>the part is empty</source>
        <translation>часть пуста</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 at line %2, column %3</source>
        <translation>%1 в строке %2, столбце %3</translation>
    </message>
</context>
<context>
    <name>QXlsx::Workbook</name>
    <message>
        <location filename="../src/xlsx/workbook.cpp" line="+57"/>
        <source>%1 at line %2, column %3</source>
        <translation>%1 в строке %2, столбце %3</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>a sheet name cannot be empty</source>
        <translation>имя листа не может быть пустым</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the sheet name &quot;%1&quot; is longer than 31 characters</source>
        <translation>имя листа «%1» длиннее 31 символа</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the sheet name &quot;%1&quot; contains &quot;%2&quot;</source>
        <translation>имя листа «%1» содержит «%2»</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the sheet name &quot;%1&quot; begins or ends with an apostrophe</source>
        <translation>имя листа «%1» начинается или заканчивается апострофом</translation>
    </message>
    <message>
        <location line="+72"/>
        <location line="+20"/>
        <source>the package holds no workbook</source>
        <translation>в пакете нет книги</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the package has no part %1</source>
        <translation>в пакете нет части %1</translation>
    </message>
    <message>
        <location line="+18"/>
        <location line="+58"/>
        <source>the part %1 is damaged: %2</source>
        <translation>часть %1 повреждена: %2</translation>
    </message>
    <message>
        <location line="-39"/>
        <source>the root element is not a workbook</source>
        <translation>корневой элемент — не книга</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>the workbook lists no sheets</source>
        <translation>в книге не указано ни одного листа</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>the root element is not a string table</source>
        <translation>корневой элемент — не таблица строк</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the shared strings (%1) are damaged: %2</source>
        <translation>общие строки (%1) повреждены: %2</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>the styles (%1) are damaged: %2</source>
        <translation>стили (%1) повреждены: %2</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>the part of the sheet &quot;%1&quot; is missing</source>
        <translation>нет части листа «%1»</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>the sheet &quot;%1&quot; (%2) is damaged: %3</source>
        <translation>лист «%1» (%2) повреждён: %3</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>the workbook already has a sheet &quot;%1&quot;</source>
        <translation>в книге уже есть лист «%1»</translation>
    </message>
</context>
<context>
    <name>QXlsx::Worksheet</name>
    <message>
        <location filename="../src/xlsx/worksheet.cpp" line="+88"/>
        <source>cell %1 refers to shared string %2, but the workbook has %3</source>
        <translation>ячейка %1 ссылается на общую строку %2, а в книге их %3</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>cell %1 holds &quot;%2&quot;, which is not a number</source>
        <translation>в ячейке %1 значение «%2», это не число</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>the root element is not a worksheet</source>
        <translation>корневой элемент — не рабочий лист</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>the sheet has no cell data</source>
        <translation>на листе нет данных ячеек</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 at line %2, column %3</source>
        <translation>%1 в строке %2, столбце %3</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>row number &quot;%1&quot; is not valid</source>
        <translation>неверный номер строки «%1»</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>cell reference &quot;%1&quot; in row %2 is not valid</source>
        <translation>неверная ссылка на ячейку «%1» в строке %2</translation>
    </message>
</context>
<context>
    <name>QXlsx::XmlNode</name>
    <message>
        <location filename="../src/xlsx/xmlnode.cpp" line="+11"/>
        <source>elements are nested more than %1 deep</source>
        <translation>вложенность элементов больше %1</translation>
    </message>
</context>
<context>
    <name>QXlsx::ZipPackage</name>
    <message>
        <location filename="../src/xlsx/zippackage.cpp" line="+17"/>
        <source>zip error %1</source>
        <translation>ошибка zip %1</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>it is not a zip archive (%1)</source>
        <translation>это не архив zip (%1)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>it holds more than %1 parts</source>
        <translation>в нём больше %1 частей</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>its parts unpack to more than %1 MiB</source>
        <translation>его части распаковываются в более чем %1 МиБ</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>its table of contents cannot be read (%1)</source>
        <translation>не удаётся прочитать его оглавление (%1)</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>the package has no part %1</source>
        <translation>в пакете нет части %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>the part %1 unpacks to more than %2 MiB</source>
        <translation>часть %1 распаковывается в более чем %2 МиБ</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>the part %1 cannot be unpacked (%2)</source>
        <translation>не удаётся распаковать часть %1 (%2)</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>the archive cannot be created (%1)</source>
        <translation>не удаётся создать архив (%1)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>the archive cannot be completed (%1)</source>
        <translation>не удаётся завершить архив (%1)</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+35"/>
        <source>the original archive cannot be read (%1)</source>
        <translation>не удаётся прочитать исходный архив (%1)</translation>
    </message>
    <message>
        <location line="-18"/>
        <source>the part %1 cannot be read (%2)</source>
        <translation>не удаётся прочитать часть %1 (%2)</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+5"/>
        <source>the part %1 cannot be copied (%2)</source>
        <translation>не удаётся скопировать часть %1 (%2)</translation>
    </message>
    <message>
        <location line="+22"/>
        <location line="+5"/>
        <source>the part %1 cannot be written (%2)</source>
        <translation>не удаётся записать часть %1 (%2)</translation>
    </message>
</context>
<context>
    <name>StatementBuilder</name>
    <message>
        <location filename="../src/platform/databasedriver/statementbuilder.cpp" line="+88"/>
        <source>A string literal is not closed: %1</source>
        <translation>Строковая константа не закрыта: %1</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Unexpected &quot;%1&quot; in: %2</source>
        <translation>Неожиданное «%1» в: %2</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Not a single SQL literal: %1</source>
        <translation>Не одна константа SQL: %1</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>&quot;%1&quot; is not a table or column name.</source>
        <translation>«%1» — не имя таблицы или столбца.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>A table needs at least one column.</source>
        <translation>В таблице должен быть хотя бы один столбец.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>A column definition must start with the column name: %1</source>
        <translation>Описание столбца должно начинаться с его имени: %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Only names, numbers and brackets may appear in a column definition: %1</source>
        <translation>В описании столбца допустимы только имена, числа и скобки: %1</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>An insert needs one value per column.</source>
        <translation>Для вставки нужно по одному значению на столбец.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>An update needs one value per column.</source>
        <translation>Для обновления нужно по одному значению на столбец.</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>A criterion must start with WHERE: %1</source>
        <translation>Условие должно начинаться с WHERE: %1</translation>
    </message>
</context>
<context>
    <name>TagBaseManager::TagBaseLoader</name>
    <message>
        <location filename="../src/platform/tagbasemanager/tagbaseloader.cpp" line="+79"/>
        <source>bad value of attribute &quot;%1&quot;</source>
        <translation>неверное значение атрибута &quot;%1&quot;</translation>
    </message>
    <message>
        <location line="+93"/>
        <source>tag without id</source>
        <translation>тег без id</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>tag %1 needs a register type and an address</source>
        <translation>тегу %1 нужны тип регистра и адрес</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>tag %1 runs past the last address</source>
        <translation>тег %1 выходит за последний адрес</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>bit tag %1 has more than 64 bits or a mask</source>
        <translation>битовый тег %1 длиннее 64 бит или имеет маску</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>size of tag %1 does not fit its data type</source>
        <translation>размер тега %1 не соответствует его типу данных</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>array tag %1 has a mask</source>
        <translation>у тега-массива %1 есть маска</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>byte order of tag %1 does not fit its data type</source>
        <translation>порядок байтов тега %1 не соответствует его типу данных</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>line %1, column %2: %3</source>
        <translation>строка %1, столбец %2: %3</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>tag %1 appears twice</source>
        <translation>тег %1 встречается дважды</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>group without id or twice: &quot;%1&quot;</source>
        <translation>группа без id или повторная: &quot;%1&quot;</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>groups are nested more than %1 deep</source>
        <translation>вложенность групп больше %1</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>&quot;%1&quot; is not a firmware version.</source>
        <translation>«%1» — не версия ПО.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The tag base file holds version %1, not %2.</source>
        <translation>Файл базы тегов содержит версию %1, а не %2.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Cannot open %1: %2</source>
        <translation>Не удаётся открыть %1: %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+16"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>the root element is not &quot;tagbase&quot;</source>
        <translation>корневой элемент — не &quot;tagbase&quot;</translation>
    </message>
</context>
<context>
    <name>TagBaseManager::VerifyReport</name>
    <message>
        <location filename="../src/platform/tagbasemanager/writeverifier.cpp" line="+75"/>
        <source>%1 and %2 more</source>
        <translation>%1 и ещё %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The BIV does not hold what was written: %1.</source>
        <translation>Значения в БИВ не совпадают с записанными: %1.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The write of %1 could not be confirmed: %2.</source>
        <translation>Не удалось подтвердить запись: %1 (%2).</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no read-back</source>
        <translation>нет контрольного чтения</translation>
    </message>
</context>
<context>
    <name>TagBaseManager::WriteVerifier</name>
    <message>
        <location line="+71"/>
        <source>registers %1-%2</source>
        <translation>регистры %1-%2</translation>
    </message>
    <message>
        <location line="+94"/>
        <source>the read-back request cannot be made</source>
        <translation>не удаётся сформировать запрос контрольного чтения</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>there is no connection to the BIV</source>
        <translation>нет связи с БИВ</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>the BIV gave no complete answer</source>
        <translation>БИВ не дал полного ответа</translation>
    </message>
</context>
<context>
    <name>TagBaseManager::XmlLimits</name>
    <message>
        <location filename="../src/platform/tagbasemanager/xmllimits.cpp" line="+82"/>
        <source>Cannot read %1: %2</source>
        <translation>Не удаётся прочитать %1: %2</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Elements are nested more than %1 deep: line - %2, column - %3</source>
        <translation>Вложенность элементов больше %1: строка - %2, столбец - %3</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The file is larger than %1 MiB, too large for an XML file of this program.</source>
        <translation>Файл больше %1 МиБ — слишком велик для XML-файла этой программы.</translation>
    </message>
</context>
</TS>
