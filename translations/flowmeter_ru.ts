<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>CalibrationResultData</name>
    <message>
        <location filename="../src/flowmeter/calibration/calibrationresultdata.cpp" line="+80"/>
        <source>The calibration result is not a JSON object.</source>
        <translation>Результат калибровки — не объект JSON.</translation>
    </message>
</context>
<context>
    <name>CalibrationSettings</name>
    <message>
        <location filename="../src/flowmeter/calibration/calibrationsettings.cpp" line="+49"/>
        <source>The points are not a JSON object.</source>
        <translation>Точки — не объект JSON.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Liquid</source>
        <translation>Жидкость</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gas</source>
        <translation>Газ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Steam</source>
        <translation>Пар</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Oxygen</source>
        <translation>Кислород</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Technical fluid</source>
        <translation>Техническая жидкость</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Unknown environment</source>
        <translation>Неизвестная среда</translation>
    </message>
</context>
<context>
    <name>FactorySettings</name>
    <message>
        <location filename="../src/flowmeter/factorysettings/factorysettings.ui" line="+13"/>
        <source>Order form</source>
        <translation>Бланк заказа</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Section order from</source>
        <translation>Раздел бланка заказа</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Order code</source>
        <translation>Код заказа</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+13"/>
        <location line="+14"/>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <location line="-26"/>
        <source>Note</source>
        <translation>Примечание</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Sensor and environment parameters</source>
        <translation>Параметры датчика и среды</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Units</source>
        <translation>Единицы</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Basic parameters DN</source>
        <translation>Основные параметры DN</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Name
 of parameter</source>
        <translation>Наименование
 параметра</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Units
 dimensions</source>
        <translation>Единицы
 измерения</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>&amp;Read</source>
        <translation>&amp;Прочитать</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Write</source>
        <translation>&amp;Записать</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Rea&amp;d from file</source>
        <translation>П&amp;рочитать из файла</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Save to File</source>
        <translation>&amp;Сохранить в файл</translation>
    </message>
    <message>
        <source>Read</source>
        <translation type="vanished">Прочитать</translation>
    </message>
    <message>
        <source>Write</source>
        <translation type="vanished">Записать</translation>
    </message>
    <message>
        <source>Read from file</source>
        <translation type="vanished">Прочитать из файла</translation>
    </message>
    <message>
        <source>Save to File</source>
        <translation type="vanished">Сохранить в файл</translation>
    </message>
</context>
<context>
    <name>FlowMeter::CalibrationDataBase</name>
    <message>
        <location filename="../src/flowmeter/calibration/calibrationdatabase.cpp" line="+186"/>
        <source>the database refused the request</source>
        <translation>база данных отклонила запрос</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>the profile &quot;%1&quot; is not saved in it. Save the profile in the calibration settings, choose it again and save the result.</source>
        <translation>профиль "%1" в ней не сохранён. Сохраните профиль в настройках калибровки, выберите его снова и сохраните результат.</translation>
    </message>
    <message>
        <location line="+327"/>
        <source>the database refused the entry</source>
        <translation>база данных отклонила запись</translation>
    </message>
    <message>
        <location line="-341"/>
        <location line="+341"/>
        <source>no database connection</source>
        <translation>нет соединения с базой данных</translation>
    </message>
</context>
<context>
    <name>FlowMeter::CalibrationJournal</name>
    <message>
        <location filename="../src/flowmeter/journal/calibrationjournal.cpp" line="+25"/>
        <source>There is no database connection for the device journal.</source>
        <translation>Нет соединения с базой данных для журнала устройств.</translation>
    </message>
</context>
<context>
    <name>FlowMeter::CalibrationSettingsWizard</name>
    <message>
        <location filename="../src/flowmeter/calibration/calibrationsettingswizard.cpp" line="+19"/>
        <source>Calibration settings</source>
        <translation>Настройки калибровки</translation>
    </message>
</context>
<context>
    <name>FlowMeter::CalibrationTableWriter</name>
    <message>
        <location filename="../src/flowmeter/calibration/calibrationtablewriter.cpp" line="+64"/>
        <source>The tag base of the device has no calibration table.</source>
        <translation>В базе тегов устройства нет градуировочной таблицы.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>The calibration table of the device does not hold single-precision numbers.</source>
        <translation>Градуировочная таблица устройства содержит не числа одинарной точности.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Error recording calibration data! No device is connected.</source>
        <translation>Ошибка записи градуировочных данных! Устройство не подключено.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>No point of the table has both a frequency and a reference flow.</source>
        <translation>Ни в одной точке таблицы нет одновременно частоты и эталонного расхода.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Error recording calibration data! %1 Nothing was written.</source>
        <translation>Ошибка записи градуировочных данных! %1 Ничего не записано.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Error recording calibration data! The request cannot be sent.</source>
        <translation>Ошибка записи градуировочных данных! Не удаётся отправить запрос.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>%1 The BIV refuses it while its factory settings are locked: unlock them with the padlock button &quot;To allow the entry of parameters&quot; in the toolbar and write again.</source>
        <translation>%1 БИВ не принимает запись, пока заводские настройки заблокированы: разблокируйте их кнопкой с замком «Разрешить ввод параметров» на панели инструментов и повторите запись.</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+21"/>
        <source>Error recording calibration data!</source>
        <translation>Ошибка записи градуировочных данных!</translation>
    </message>
    <message>
        <location line="-19"/>
        <source>K-factor recording error! The calibration table was not written, so the K-factor was not written either.</source>
        <translation>Ошибка записи коэффициента K! Градуировочная таблица не записана, поэтому коэффициент K тоже не записан.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>K-factor recording error! The calibration table was not confirmed, so the K-factor was not written.</source>
        <translation>Ошибка записи коэффициента K! Запись градуировочной таблицы не подтверждена, поэтому коэффициент K не записан.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Calibration data was recorded successfully!</source>
        <translation>Градуировочные данные успешно записаны!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The BIV holds %1 pairs: the last %2 point(s) of the table were not written.</source>
        <translation>БИВ вмещает %1 пар: последние точки таблицы (%2) не записаны.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 point(s) without a frequency or a reference flow were not written.</source>
        <translation>Точки без частоты или эталонного расхода (%1) не записаны.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>K-factor recording error! The tag base of the device has no K-factor.</source>
        <translation>Ошибка записи коэффициента K! В базе тегов устройства нет коэффициента K.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>K-factor recording error! The request cannot be sent.</source>
        <translation>Ошибка записи коэффициента K! Не удаётся отправить запрос.</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>K-factor recorded successfully!</source>
        <translation>Коэффициент K успешно записан!</translation>
    </message>
    <message>
        <location line="-29"/>
        <location line="+31"/>
        <source>K-factor recording error!</source>
        <translation>Ошибка записи коэффициента K!</translation>
    </message>
</context>
<context>
    <name>FlowMeter::CalibrationWidget</name>
    <message>
        <location filename="../src/flowmeter/calibration/calibrationwidget.cpp" line="+73"/>
        <source>Flow</source>
        <translation>Расход</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Scale amplifier</source>
        <translation>Усилитель шкалы</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Synchronization with PU (KLAV-05/UD)</source>
        <translation>Синхронизация с ПУ (KLAV-05/UD)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Signal line</source>
        <translation>Сигнальная линия</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Polarity</source>
        <translation>Полярность</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>High level</source>
        <translation>Высокий уровень</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Low level</source>
        <translation>Низкий уровень</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Update the port list</source>
        <translation>Обновить список портов</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Port:</source>
        <translation>Порт:</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Current measurements</source>
        <translation>Текущие измерения</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Start</source>
        <translation>Пуск</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>U, mV</source>
        <translation>U, мВ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Frequency, Hz</source>
        <translation>Частота, Гц</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>No port is chosen for the synchronisation with the PU: choose the port the rig is connected to under &quot;Port:&quot; and start again.</source>
        <translation>Не выбран порт синхронизации с ПУ: выберите в поле "Порт:" порт, к которому подключена установка, и запустите снова.</translation>
    </message>
    <message>
        <location line="+86"/>
        <source>Read at %1</source>
        <translation>Прочитан в %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Not read: %1</source>
        <translation>Не прочитано: %1</translation>
    </message>
</context>
<context>
    <name>FlowMeter::ConfigFileLoader</name>
    <message>
        <location filename="../src/flowmeter/common/configfileloader.cpp" line="+17"/>
        <source>File does not exist.</source>
        <translation>Файл не существует.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Error opening file: %1</source>
        <translation>Ошибка открытия файла: %1</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%1: line - %2, column - %3</source>
        <translation>%1: строка - %2, столбец - %3</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The file is not an version %1 file.</source>
        <translation>Файл не относится к версии %1.</translation>
    </message>
</context>
<context>
    <name>FlowMeter::EEPROMWidget</name>
    <message>
        <location filename="../src/flowmeter/eeprom/eepromtransfer.cpp" line="+78"/>
        <location line="+22"/>
        <location filename="../src/flowmeter/eeprom/eepromwidget.cpp" line="+314"/>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <location line="-22"/>
        <location line="+22"/>
        <source>The table holds no data for this part of the EEPROM!</source>
        <translation>В таблице нет данных для этой части EEPROM!</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>File %1, word %2</source>
        <translation>Файл %1, слово %2</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The BIV already holds these values: nothing had to be written.</source>
        <translation>В БИВ уже записаны эти значения: записывать ничего не потребовалось.</translation>
    </message>
    <message>
        <location line="+117"/>
        <source>Data reading error!</source>
        <translation>Ошибка чтения данных!</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../src/flowmeter/eeprom/eepromwidget.cpp" line="-17"/>
        <source>Data read successfully!</source>
        <translation>Данные успешно прочитаны!</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Data recording error!</source>
        <translation>Ошибка записи данных!</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Data recorded successfully!</source>
        <translation>Данные успешно записаны!</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+87"/>
        <location line="+7"/>
        <location line="+11"/>
        <location line="+9"/>
        <location filename="../src/flowmeter/eeprom/eepromwidget.cpp" line="-57"/>
        <location line="+9"/>
        <location line="+475"/>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <location line="-114"/>
        <source>Read data from EEPROM?</source>
        <translation>Прочитать данные из EEPROM?</translation>
    </message>
    <message>
        <location line="+69"/>
        <location line="+5"/>
        <source>EEPROM registers %1-%2</source>
        <translation>Регистры EEPROM %1-%2</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Read the whole EEPROM on the &quot;Table&quot; tab first: a file can be read only after the image!</source>
        <translation>Сначала прочитайте весь EEPROM на вкладке «Таблица»: файл можно прочитать только после образа!</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Specify the file name to read!</source>
        <translation>Укажите имя файла для чтения!</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Write data to an EEPROM?</source>
        <translation>Записать данные в EEPROM?</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Specify the file name to record!</source>
        <translation>Укажите имя файла для записи!</translation>
    </message>
    <message>
        <location filename="../src/flowmeter/eeprom/eepromwidget.cpp" line="-639"/>
        <source>File name</source>
        <translation>Имя файла</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Copy</source>
        <translation>Копия</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Units</source>
        <translation>Единицы</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Table</source>
        <translation>Таблица</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Files</source>
        <translation>Файлы</translation>
    </message>
    <message>
        <source>Read</source>
        <translation type="vanished">Прочитать</translation>
    </message>
    <message>
        <source>Write</source>
        <translation type="vanished">Записать</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation type="vanished">Сравнить</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="vanished">Очистить</translation>
    </message>
    <message>
        <source>Read file</source>
        <translation type="vanished">Прочитать файл</translation>
    </message>
    <message>
        <source>Write file</source>
        <translation type="vanished">Записать файл</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Read</source>
        <translation>&amp;Прочитать</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>&amp;Write</source>
        <translation>&amp;Записать</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Co&amp;mpare</source>
        <translation>&amp;Сравнить</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Cl&amp;ear</source>
        <translation>&amp;Очистить</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rea&amp;d file</source>
        <translation>П&amp;рочитать файл</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Wri&amp;te file</source>
        <translation>З&amp;аписать файл</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Change file</source>
        <translation>Изменённый файл</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+217"/>
        <source>CRC</source>
        <translation>CRC</translation>
    </message>
    <message>
        <location line="-216"/>
        <source>Change CRC</source>
        <translation>Изменённый CRC</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <location line="+101"/>
        <source>The file %1 already exists. Replace it?</source>
        <translation>Файл %1 уже существует. Заменить его?</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The table holds no data to save: read the EEPROM or load a file first!</source>
        <translation>В таблице нет данных для сохранения: сначала прочитайте EEPROM или загрузите файл!</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+28"/>
        <source>Open file...</source>
        <translation>Открыть файл...</translation>
    </message>
    <message>
        <location line="-28"/>
        <source>File (*.xlsx)</source>
        <translation>Файл (*.xlsx)</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>The data was successfully saved to a file!</source>
        <translation>Данные успешно сохранены в файл!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The data could not be saved to a file!</source>
        <translation>Не удалось сохранить данные в файл!</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>File (*.xls *.xlsx)</source>
        <translation>Файл (*.xls *.xlsx)</translation>
    </message>
    <message>
        <location line="+199"/>
        <source>EEPROM</source>
        <translation>EEPROM</translation>
    </message>
    <message>
        <location filename="../src/flowmeter/eeprom/eepromtransfer.cpp" line="-87"/>
        <location filename="../src/flowmeter/eeprom/eepromwidget.cpp" line="+20"/>
        <source>Copy - %1</source>
        <translation>Копия - %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../src/flowmeter/eeprom/eepromwidget.cpp" line="+2"/>
        <source>Copy - %1 CRC</source>
        <translation>Копия - %1 CRC</translation>
    </message>
    <message>
        <location line="+0"/>
        <location filename="../src/flowmeter/eeprom/eepromwidget.cpp" line="+0"/>
        <source>%1 CRC</source>
        <translation>%1 CRC</translation>
    </message>
    <message>
        <location filename="../src/flowmeter/eeprom/eepromwidget.cpp" line="+219"/>
        <source>The comparison is complete!</source>
        <translation>Сравнение завершено!</translation>
    </message>
</context>
<context>
    <name>FlowMeter::ExportDialog</name>
    <message>
        <location filename="../src/flowmeter/calibration/exportdialog.ui" line="+6"/>
        <source>Dialog</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Export...</source>
        <translation>Экспорт...</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Exit</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <location filename="../src/flowmeter/calibration/exportdialog.cpp" line="+49"/>
        <source>BIV/Date/Point, m³/h</source>
        <translation>БИВ/Дата/Точка, м³/ч</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Stream velocity, m/s</source>
        <translation>Скорость, м/с</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Reference flow rate, m³/h</source>
        <translation>Расход ПУ, м³/ч</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Frequency, Hz</source>
        <translation>Частота, Гц</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>STD, Hz</source>
        <translation>СКО, Гц</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Coefficient of variation, %</source>
        <translation>Коэф. вариации, %</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>K-factor</source>
        <translation>Коэф. K</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Nonlinearity</source>
        <translation>Нелинейность</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Amplitude, mV</source>
        <translation>Амплитуда, мВ</translation>
    </message>
    <message>
        <location line="+42"/>
        <location line="+217"/>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <location line="-217"/>
        <source>Select the data to export</source>
        <translation>Выберите данные для экспорта</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>S/N: %1 DN: %2</source>
        <translation>Зав. №: %1 DN: %2</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Date: %1 Points, %2</source>
        <translation>Дата: %1 Точки, %2</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>Select the folder to export the data to</source>
        <translation>Выберите папку для экспорта данных</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>%1: the file that was there is kept.</source>
        <translation>%1: прежний файл не изменён.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Attention!</source>
        <translation>Внимание!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The file %1 already exists. Replace it?</source>
        <translation>Файл %1 уже существует. Заменить его?</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Data exported successfully!</source>
        <translation>Данные успешно экспортированы!</translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>... and %n more.</source>
        <translation>
            <numerusform>... и ещё %n.</numerusform>
            <numerusform>... и ещё %n.</numerusform>
            <numerusform>... и ещё %n.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Not all data was exported successfully!</source>
        <translation>Экспортированы не все данные!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 of %2 files written.</source>
        <translation>Записано файлов: %1 из %2.</translation>
    </message>
</context>
<context>
    <name>FlowMeter::FactorySettings</name>
    <message>
        <location filename="../src/flowmeter/factorysettings/factorysettings.cpp" line="+155"/>
        <location filename="../src/flowmeter/factorysettings/factorysettingsdnfiles.cpp" line="+90"/>
        <location line="+8"/>
        <location line="+13"/>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <location line="+144"/>
        <source>Factory settings</source>
        <translation>Заводские настройки</translation>
    </message>
    <message>
        <location filename="../src/flowmeter/factorysettings/factorysettingsdnfiles.cpp" line="-47"/>
        <source>No parameter has a value.</source>
        <translation>Ни у одного параметра нет значения.</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+9"/>
        <location line="+1"/>
        <location line="+6"/>
        <location line="+7"/>
        <location line="+14"/>
        <location filename="../src/flowmeter/factorysettings/factorysettingstransfer.cpp" line="+44"/>
        <location line="+23"/>
        <location line="+260"/>
        <location line="+34"/>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <location line="-37"/>
        <source>Read parameters from a file?</source>
        <translation>Прочитать параметры из файла?</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+26"/>
        <source>Open file...</source>
        <translation>Открыть файл...</translation>
    </message>
    <message>
        <location line="-26"/>
        <location line="+26"/>
        <source>File (*.xml)</source>
        <translation>Файл (*.xml)</translation>
    </message>
    <message>
        <location line="-23"/>
        <source>File found, read it?</source>
        <translation>Файл найден, прочитать его?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>File is missing, open another directory?</source>
        <translation>Файла нет, открыть другую папку?</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>File read successfully!</source>
        <translation>Файл успешно прочитан!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>File reading error!</source>
        <translation>Ошибка чтения файла!</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Write parameters to a file?</source>
        <translation>Записать параметры в файл?</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No parameter has a value to save: read the parameters from the BIV or from a file first!</source>
        <translation>Ни у одного параметра нет значения для сохранения: сначала прочитайте параметры из БИВ или из файла!</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>File saved successfully!</source>
        <translation>Файл успешно сохранён!</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Error saving the file!</source>
        <translation>Ошибка сохранения файла!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>A file that was there before is unchanged.</source>
        <translation>Файл, который там был, не изменён.</translation>
    </message>
    <message>
        <location filename="../src/flowmeter/factorysettings/factorysettingstransfer.cpp" line="-321"/>
        <source>Attention!</source>
        <translation>Внимание!</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Hardware write protection is enabled!</source>
        <translation>Включена аппаратная защита от записи!</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Write parameters in BIV?</source>
        <translation>Записать параметры в БИВ?</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>The parameters are not set!</source>
        <translation>Параметры не заданы!</translation>
    </message>
    <message>
        <location line="+57"/>
        <source>Data is being written!</source>
        <translation>Идёт запись данных!</translation>
    </message>
    <message>
        <location line="+191"/>
        <source>Data recording error!</source>
        <translation>Ошибка записи данных!</translation>
    </message>
    <message>
        <location line="-196"/>
        <location line="+199"/>
        <source>Not all data was recorded!</source>
        <translation>Записаны не все данные!</translation>
    </message>
    <message>
        <location line="-202"/>
        <source>The BIV already holds these values: nothing had to be written.</source>
        <translation>В БИВ уже записаны эти значения: записывать ничего не потребовалось.</translation>
    </message>
    <message>
        <location line="+204"/>
        <source>Data recorded successfully!</source>
        <translation>Данные успешно записаны!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Re-read all the parameters or restart the program!</source>
        <translation>Перечитайте все параметры или перезапустите программу!</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Not written: %1.</source>
        <translation>Не записаны: %1.</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Read parameters from the BIV?</source>
        <translation>Прочитать параметры из БИВ?</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Reading data in progress!</source>
        <translation>Идёт чтение данных!</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Data successfully read!</source>
        <translation>Данные успешно прочитаны!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Data reading error!</source>
        <translation>Ошибка чтения данных!</translation>
    </message>
    <message>
        <location line="+60"/>
        <location line="+21"/>
        <location line="+50"/>
        <source>Not read from the BIV</source>
        <translation>Не прочитано из БИВ</translation>
    </message>
    <message>
        <location line="-31"/>
        <source>No order code matches the values in the BIV</source>
        <translation>Ни один код заказа не соответствует значениям в БИВ</translation>
    </message>
</context>
<context>
    <name>FlowMeter::FactorySettingsTableOrderFromDelegate</name>
    <message>
        <location filename="../src/flowmeter/factorysettings/factorysettingstableorderfromdelegate.cpp" line="+64"/>
        <source>Specify the type of connection to the process!</source>
        <translation>Укажите тип присоединения к процессу!</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Specify the nominal diameter of the flow meter!</source>
        <translation>Укажите условный диаметр расходомера!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Specify the type of connection to the process</source>
        <translation>Укажите тип присоединения к процессу</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Specify the type of medium to be measured!</source>
        <translation>Укажите тип измеряемой среды!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
</context>
<context>
    <name>FlowMeter::FinishPage</name>
    <message>
        <location filename="../src/flowmeter/calibration/finishpage.cpp" line="+25"/>
        <source>Profile:</source>
        <translation>Профиль:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Type of medium to be measured:</source>
        <translation>Тип измеряемой среды:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measurement time:</source>
        <translation>Время измерения:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Graduation points:</source>
        <translation>Точки градуировки:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Quantity:</source>
        <translation>Количество:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>DN%1</source>
        <translation>DN%1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>not available</source>
        <translation>нет данных</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Q, m³/h</source>
        <translation>Q, м³/ч</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>V, m/c</source>
        <translation>V, м/с</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The profile &quot;%1&quot; is not saved: calibration results cannot be saved to the database under it. Go back to save it.</source>
        <translation>Профиль "%1" не сохранён: результаты калибровки нельзя сохранить под ним в базе данных. Вернитесь назад, чтобы сохранить его.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The changes are not saved: the profile &quot;%1&quot; keeps its stored settings.</source>
        <translation>Изменения не сохранены: в профиле "%1" остаются сохранённые настройки.</translation>
    </message>
</context>
<context>
    <name>FlowMeter::FlowMeterLinkStatus</name>
    <message>
        <location filename="../src/flowmeter/flowmeterplugin/flowmeterlinkstatus.cpp" line="+221"/>
        <source>No device</source>
        <translation>Нет устройства</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Port closed</source>
        <translation>Порт закрыт</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Port not opened: %1</source>
        <translation>Порт не открыт: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Port lost at %1</source>
        <translation>Порт потерян в %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Connected</source>
        <translation>Подключено</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Polling</source>
        <translation>Опрос</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No answer since %1</source>
        <translation>Нет ответа с %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Incomplete answers since %1</source>
        <translation>Неполные ответы с %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Requests refused since %1 (exception %2)</source>
        <translation>Запросы отклоняются с %1 (исключение %2)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1:%2, unit %3</source>
        <translation>%1:%2, устройство %3</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1, %2 bit/s, %3%4%5, address %6</source>
        <translation>%1, %2 бит/с, %3%4%5, адрес %6</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Since the port opened at %1</source>
        <translation>С открытия порта в %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The port has not been opened</source>
        <translation>Порт ещё не открывался</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;Requests&lt;/td&gt;&lt;td align=right&gt;%2&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Timeouts&lt;/td&gt;&lt;td align=right&gt;%3&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;CRC errors&lt;/td&gt;&lt;td align=right&gt;%4&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Exceptions&lt;/td&gt;&lt;td align=right&gt;%5&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Other errors&lt;/td&gt;&lt;td align=right&gt;%6&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Mean reply time&lt;/td&gt;&lt;td align=right&gt;%7&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Worst reply time&lt;/td&gt;&lt;td align=right&gt;%8&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;Запросы&lt;/td&gt;&lt;td align=right&gt;%2&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Тайм-ауты&lt;/td&gt;&lt;td align=right&gt;%3&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Ошибки CRC&lt;/td&gt;&lt;td align=right&gt;%4&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Исключения&lt;/td&gt;&lt;td align=right&gt;%5&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Прочие ошибки&lt;/td&gt;&lt;td align=right&gt;%6&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Среднее время ответа&lt;/td&gt;&lt;td align=right&gt;%7&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Наибольшее время ответа&lt;/td&gt;&lt;td align=right&gt;%8&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+1"/>
        <source>%1 ms</source>
        <translation>%1 мс</translation>
    </message>
    <message>
        <location line="-1"/>
        <location line="+1"/>
        <source>none yet</source>
        <translation>пока нет</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Values not read in the last read: %1</source>
        <translation>Значения, не прочитанные при последнем чтении: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Click to keep the counters in view.</source>
        <translation>Щёлкните, чтобы счётчики оставались на виду.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>No connection</source>
        <translation>Нет связи</translation>
    </message>
</context>
<context>
    <name>FlowMeter::FlowMeterPlugin</name>
    <message>
        <location filename="../src/flowmeter/flowmeterplugin/flowmeteraccess.cpp" line="+25"/>
        <location filename="../src/flowmeter/flowmeterplugin/flowmeterplugin.cpp" line="+157"/>
        <source>Calibration</source>
        <translation>Калибровка</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/flowmeter/flowmeterplugin/flowmeterplugin.cpp" line="+2"/>
        <source>EEPROM</source>
        <translation>EEPROM</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../src/flowmeter/flowmeterplugin/flowmeterplugin.cpp" line="+2"/>
        <source>Factory settings</source>
        <translation>Заводские настройки</translation>
    </message>
    <message>
        <location filename="../src/flowmeter/flowmeterplugin/flowmetercharts.cpp" line="+318"/>
        <source>The upper limit of the frequency of vortices.</source>
        <translation>Верхний предел частоты вихрей.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The lower limit of the frequency of vortices.</source>
        <translation>Нижний предел частоты вихрей.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bandpass filter #%1.</source>
        <translation>Полосовой фильтр №%1.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Accelerometer bandpass filter #%1.</source>
        <translation>Полосовой фильтр акселерометра №%1.</translation>
    </message>
    <message>
        <location filename="../src/flowmeter/flowmeterplugin/flowmeterplugin.cpp" line="-63"/>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Working folder</source>
        <translation>Рабочая папка</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Settings folder</source>
        <translation>Папка настроек</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Device journal…</source>
        <translation>Журнал устройств…</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>FlowMeterToolBar</source>
        <translation>Панель расходомера</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Configurations</source>
        <translation>Конфигурации</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Modbus traffic</source>
        <translation>Обмен Modbus</translation>
    </message>
    <message>
        <location line="+125"/>
        <location line="+8"/>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Hz</source>
        <translation>Гц</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Amplitude (conventional unit)</source>
        <translation>Амплитуда (усл. ед.)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Amplitude (unit ADC)</source>
        <translation>Амплитуда (ед. АЦП)</translation>
    </message>
    <message>
        <location line="+266"/>
        <source>The device journal could not be stored: %1</source>
        <translation>Не удалось сохранить журнал устройств: %1</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>The device journal could not record the write: %1</source>
        <translation>Запись не внесена в журнал устройств: %1</translation>
    </message>
    <message>
        <location filename="../src/flowmeter/flowmeterplugin/flowmetersession.cpp" line="+127"/>
        <location line="+6"/>
        <location line="+184"/>
        <location filename="../src/flowmeter/flowmeterplugin/flowmeterunlock.cpp" line="+311"/>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <location line="-190"/>
        <source>Search for devices?</source>
        <translation>Искать устройства?</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Clear the current list of devices?</source>
        <translation>Очистить текущий список устройств?</translation>
    </message>
    <message>
        <location line="+184"/>
        <source>BIV in the verification mode!</source>
        <translation>БИВ в режиме поверки!</translation>
    </message>
    <message>
        <location line="+118"/>
        <source>The BIV did not answer: no parameter was read.</source>
        <translation>БИВ не ответил: не прочитан ни один параметр.</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>Not all parameters were read from the BIV (%n not read); they are shown greyed.</source>
        <translation>
            <numerusform>Из БИВ прочитаны не все параметры (не прочитан %n); они показаны серым.</numerusform>
            <numerusform>Из БИВ прочитаны не все параметры (не прочитано %n); они показаны серым.</numerusform>
            <numerusform>Из БИВ прочитаны не все параметры (не прочитано %n); они показаны серым.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1 requests, %2 timeouts, %3 CRC errors, %4 exceptions</source>
        <translation>запросов: %1, тайм-аутов: %2, ошибок CRC: %3, исключений: %4</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The port %1 was lost: %2. Choose the device again when it is back.</source>
        <translation>Порт %1 потерян: %2. Когда он вернётся, выберите устройство снова.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <location filename="../src/flowmeter/flowmeterplugin/flowmeterplugin.cpp" line="-26"/>
        <location filename="../src/flowmeter/flowmeterplugin/flowmeterunlock.cpp" line="-250"/>
        <source>Flowmeter plugin</source>
        <translation>Расходомер</translation>
    </message>
    <message>
        <location filename="../src/flowmeter/flowmeterplugin/flowmeterunlock.cpp" line="+38"/>
        <source>User settings are unlocked for recording!</source>
        <translation>Пользовательские настройки разблокированы для записи!</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+115"/>
        <source>User settings are locked.</source>
        <translation>Пользовательские настройки заблокированы.</translation>
    </message>
    <message>
        <location line="-111"/>
        <source>Error unlocking user settings for recording!</source>
        <translation>Ошибка разблокировки пользовательских настроек для записи!</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+108"/>
        <source>Error locking user settings: %1</source>
        <translation>Ошибка блокировки пользовательских настроек: %1</translation>
    </message>
    <message>
        <location line="-74"/>
        <source>Factory settings are unlocked for recording!</source>
        <translation>Заводские настройки разблокированы для записи!</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+71"/>
        <source>Factory settings are locked.</source>
        <translation>Заводские настройки заблокированы.</translation>
    </message>
    <message>
        <location line="-68"/>
        <source>Error unlocking factory settings for recording!</source>
        <translation>Ошибка разблокировки заводских настроек для записи!</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+67"/>
        <source>Error locking factory settings: %1</source>
        <translation>Ошибка блокировки заводских настроек: %1</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>The BIV restarted: its settings are locked again.</source>
        <translation>БИВ перезапустился: его настройки снова заблокированы.</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>The process port is activated!</source>
        <translation>Технологический разъём включён!</translation>
    </message>
</context>
<context>
    <name>FlowMeter::FlowMeterToolBar</name>
    <message>
        <location filename="../src/flowmeter/widgets/flowmetertoolbar.cpp" line="+16"/>
        <source>Access level</source>
        <translation>Уровень доступа</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Access level (%1)</source>
        <translation>Уровень доступа (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Search device</source>
        <translation>Поиск устройства</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Search device (%1)</source>
        <translation>Поиск устройства (%1)</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+5"/>
        <source>To allow the entry of parameters</source>
        <translation>Разрешить ввод параметров</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Time to end recording settings(seconds).</source>
        <translation>Время до окончания записи настроек (секунды).</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+40"/>
        <source>Start updating data</source>
        <translation>Начать обновление данных</translation>
    </message>
    <message>
        <location line="-39"/>
        <source>Data transmission</source>
        <translation>Передача данных</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Data update settings</source>
        <translation>Настройки обновления данных</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+1"/>
        <source>Technological connector</source>
        <translation>Технологический разъём</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Stop updating data</source>
        <translation>Остановить обновление данных</translation>
    </message>
</context>
<context>
    <name>FlowMeter::GraduationPlot</name>
    <message>
        <location filename="../src/flowmeter/calibration/graduationplot.cpp" line="+38"/>
        <source>Reference flow rate, m³/h</source>
        <translation>Расход ПУ, м³/ч</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+15"/>
        <source>K-factor</source>
        <translation>Коэф. K</translation>
    </message>
    <message>
        <location line="-14"/>
        <location line="+15"/>
        <source>Nonlinearity, %</source>
        <translation>Нелинейность, %</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Nonlinearity band</source>
        <translation>Полоса нелинейности</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>K-factor (result)</source>
        <translation>Коэффициент K (результат)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Nonlinearity, % (result)</source>
        <translation>Нелинейность, % (результат)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Main point</source>
        <translation>Основная точка</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Nonlinearity band:</source>
        <translation>Полоса нелинейности:</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>K-factor (%1)</source>
        <translation>Коэффициент K (%1)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nonlinearity, % (%1)</source>
        <translation>Нелинейность, % (%1)</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Nonlinearity ± %1 %</source>
        <translation>Нелинейность ± %1 %</translation>
    </message>
</context>
<context>
    <name>FlowMeter::GraduationWidget</name>
    <message>
        <location filename="../src/flowmeter/calibration/graduationwidget.cpp" line="+65"/>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Attention</source>
        <translation>Внимание</translation>
    </message>
    <message>
        <location line="+22"/>
        <location line="+222"/>
        <location line="+447"/>
        <source>Points, m/c</source>
        <translation>Точки, м/с</translation>
    </message>
    <message>
        <location line="-669"/>
        <location line="+15"/>
        <source>Stream velocity, m/s</source>
        <translation>Скорость, м/с</translation>
    </message>
    <message>
        <location line="-15"/>
        <location line="+15"/>
        <source>Reference flow rate, m³/h</source>
        <translation>Расход ПУ, м³/ч</translation>
    </message>
    <message>
        <location line="-14"/>
        <location line="+15"/>
        <source>Frequency, Hz</source>
        <translation>Частота, Гц</translation>
    </message>
    <message>
        <location line="-15"/>
        <location line="+15"/>
        <source>STD, Hz</source>
        <translation>СКО, Гц</translation>
    </message>
    <message>
        <location line="-15"/>
        <location line="+15"/>
        <source>Coefficient of variation, %</source>
        <translation>Коэф. вариации, %</translation>
    </message>
    <message>
        <location line="-14"/>
        <location line="+15"/>
        <source>Amplitude, mV</source>
        <translation>Амплитуда, мВ</translation>
    </message>
    <message>
        <location line="-15"/>
        <location line="+14"/>
        <source>K-factor</source>
        <translation>Коэф. K</translation>
    </message>
    <message>
        <location line="-14"/>
        <location line="+15"/>
        <source>Nonlinearity, %</source>
        <translation>Нелинейность, %</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>BIV/DN/Date/Point</source>
        <translation>БИВ/DN/Дата/Точка</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Calibration table</source>
        <translation>Градуировочная таблица</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Calibration results</source>
        <translation>Результаты калибровки</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="vanished">Настройки</translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="vanished">Пуск</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="vanished">Стоп</translation>
    </message>
    <message>
        <source>Save to database</source>
        <translation type="vanished">Сохранить в базу данных</translation>
    </message>
    <message>
        <source>Write BIV</source>
        <translation type="vanished">Записать в БИВ</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Recording pairs of vortex frequency and volume flow values in the &quot;Calibration&quot; table in BIV.</source>
        <translation>Запись пар значений частоты вихрей и объёмного расхода в таблицу «Calibration» БИВ.</translation>
    </message>
    <message>
        <source>Save to file</source>
        <translation type="vanished">Сохранить в файл</translation>
    </message>
    <message>
        <source>Read from file</source>
        <translation type="vanished">Прочитать из файла</translation>
    </message>
    <message>
        <source>Reading from the CS</source>
        <translation type="vanished">Чтение расходов ПУ</translation>
    </message>
    <message>
        <location line="+198"/>
        <source>Select all</source>
        <translation>Выбрать все</translation>
    </message>
    <message>
        <location line="-163"/>
        <source>Time, s</source>
        <translation>Время, с</translation>
    </message>
    <message>
        <location line="-44"/>
        <source>&amp;Settings</source>
        <translation>&amp;Настройки</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>S&amp;tart</source>
        <translation>&amp;Пуск</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>St&amp;op</source>
        <translation>&amp;Стоп</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+186"/>
        <source>Select &amp;all</source>
        <translation>&amp;Выбрать все</translation>
    </message>
    <message>
        <location line="-183"/>
        <source>Save to data&amp;base</source>
        <translation>С&amp;охранить в базу данных</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Write BIV</source>
        <translation>&amp;Записать в БИВ</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save to f&amp;ile</source>
        <translation>Со&amp;хранить в файл</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Read from file</source>
        <translation>П&amp;рочитать из файла</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reading from the &amp;CS</source>
        <translation>&amp;Чтение расходов ПУ</translation>
    </message>
    <message>
        <location line="+144"/>
        <source>Points, m³/h</source>
        <translation>Точки, м³/ч</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Remove all</source>
        <translation>Удалить все</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>Start the graduation?</source>
        <translation>Начать градуировку?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Clear graphical data (graph, spectrum and oscilloscope) ?</source>
        <translation>Очистить графические данные (график, спектр и осциллограф)?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Calibration settings are not set!</source>
        <translation>Настройки калибровки не заданы!</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The previous calibration was not completed! To continue, click &quot;Yes&quot;. to start over, click &quot;No&quot;.</source>
        <translation>Предыдущая калибровка не завершена! Чтобы продолжить, нажмите «Да», чтобы начать заново — «Нет».</translation>
    </message>
    <message>
        <location line="+86"/>
        <source>Stop the graduation?</source>
        <translation>Остановить градуировку?</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Waiting for the measurement process!</source>
        <translation>Ожидание процесса измерения!</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Calibration point.</source>
        <translation>Точка калибровки.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Select a calibration point</source>
        <translation>Выберите точку калибровки</translation>
    </message>
    <message>
        <location line="+98"/>
        <source>Measured value</source>
        <translation>Измеренное значение</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Enter the flow value measured by the PU.</source>
        <translation>Введите значение расхода, измеренное ПУ.</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>The measurement process is underway!</source>
        <translation>Идёт процесс измерения!</translation>
    </message>
    <message>
        <location line="+66"/>
        <source>The graduation was stopped: the measured values could not be read (%1).</source>
        <translation>Градуировка остановлена: не удалось прочитать измеренные значения (%1).</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no answer</source>
        <translation>нет ответа</translation>
    </message>
    <message>
        <location line="+32"/>
        <location line="+149"/>
        <location line="+106"/>
        <source>No calibration was performed</source>
        <translation>Калибровка не выполнялась</translation>
    </message>
    <message>
        <location line="-248"/>
        <source>The BIV is not registered in the calibration database: choose the calibration settings with the device connected, then save again.</source>
        <translation>БИВ не зарегистрирован в базе данных калибровки: выберите настройки калибровки при подключённом устройстве и сохраните снова.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The BIV is not registered in the calibration database: %1</source>
        <translation>БИВ не зарегистрирован в базе данных калибровки: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>To save the new calibration, click &quot;Yes&quot; to update the current hit &quot;No&quot;.</source>
        <translation>Чтобы сохранить новую калибровку, нажмите «Да», чтобы обновить текущую — «Нет».</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>The result of the calibration saved successfully!</source>
        <translation>Результат калибровки успешно сохранён!</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Error saving calibration results!</source>
        <translation>Ошибка сохранения результатов калибровки!</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>S/N: %1 DN:%2 Date: %3 Points, %4</source>
        <translation>Зав. №: %1 DN:%2 Дата: %3 Точки, %4</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>Calibration</source>
        <translation>Калибровка</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>There is no data to write, read it from the file!</source>
        <translation>Нет данных для записи, прочитайте их из файла!</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Specify the calibration results to record!</source>
        <translation>Укажите результаты калибровки для записи!</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Specify the data to record</source>
        <translation>Укажите данные для записи</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The table holds %1 points, the BIV only %2 pairs: only the first %2 complete points will be written. Write them?</source>
        <translation>В таблице %1 точек, а БИВ вмещает только %2 пар: будут записаны только первые %2 полных точек. Записать их?</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>To save the calibration results, you must select the flow point at which the main K-factor of the flow meter will be determined by clicking on the radio button in the &quot;K-factor&quot; column of the calibration table!</source>
        <translation>Чтобы сохранить результаты калибровки, выберите точку расхода, по которой определяется основной коэффициент K расходомера, переключателем в столбце «Коэф. K» градуировочной таблицы!</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Select the BIV and the date of the data to save!</source>
        <translation>Выберите БИВ и дату сохраняемых данных!</translation>
    </message>
    <message>
        <location line="+18"/>
        <location line="+16"/>
        <location line="+61"/>
        <source>Open file...</source>
        <translation>Открыть файл...</translation>
    </message>
    <message>
        <location line="-77"/>
        <source>File (*.xlsx)</source>
        <translation>Файл (*.xlsx)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Data saved successfully!</source>
        <translation>Данные успешно сохранены!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Error saving data!</source>
        <translation>Ошибка сохранения данных!</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+61"/>
        <source>File (*.xls *.xlsx)</source>
        <translation>Файл (*.xls *.xlsx)</translation>
    </message>
    <message>
        <location line="-51"/>
        <source>Clear the current data?</source>
        <translation>Очистить текущие данные?</translation>
    </message>
</context>
<context>
    <name>FlowMeter::JournalDialog</name>
    <message>
        <location filename="../src/flowmeter/journal/journaldialog.cpp" line="+29"/>
        <source>Viewer</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Factory settings</source>
        <translation>Заводские настройки</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Profiles</source>
        <translation>Профили</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>EEPROM</source>
        <translation>EEPROM</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Calibration</source>
        <translation>Калибровка</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>user</source>
        <translation>Пользователь</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>service</source>
        <translation>Сервисный</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>factory</source>
        <translation>Заводской</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>yes</source>
        <translation>да</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>no</source>
        <translation>нет</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Meter</source>
        <translation>Прибор</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Firmware</source>
        <translation>Версия ПО</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Access level</source>
        <translation>Уровень доступа</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Page</source>
        <translation>Страница</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Parameter</source>
        <translation>Параметр</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Unit</source>
        <translation>Ед. изм.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Old value</source>
        <translation>Старое значение</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>New value</source>
        <translation>Новое значение</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Confirmed</source>
        <translation>Подтверждено</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Device journal</source>
        <translation>Журнал устройств</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Export...</source>
        <translation>Экспорт...</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>all meters</source>
        <translation>все приборы</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>All pages</source>
        <translation>Все страницы</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>From</source>
        <translation>С</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>To</source>
        <translation>По</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Show</source>
        <translation>Показать</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Meter:</source>
        <translation>Прибор:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Page:</source>
        <translation>Страница:</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Reading the journal...</source>
        <translation>Чтение журнала...</translation>
    </message>
    <message numerus="yes">
        <location line="+20"/>
        <source>%n entries</source>
        <translation>
            <numerusform>%n запись</numerusform>
            <numerusform>%n записи</numerusform>
            <numerusform>%n записей</numerusform>
        </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The journal could not be read from the database!</source>
        <translation>Не удалось прочитать журнал из базы данных!</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Export the device journal</source>
        <translation>Экспорт журнала устройств</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Excel workbook (*.xlsx)</source>
        <translation>Книга Excel (*.xlsx)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The journal has been exported to %1.</source>
        <translation>Журнал экспортирован в %1.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The journal could not be exported: %1</source>
        <translation>Не удалось экспортировать журнал: %1</translation>
    </message>
</context>
<context>
    <name>FlowMeter::LightBoxWidget</name>
    <message>
        <location filename="../src/flowmeter/widgets/lightboxwidget.cpp" line="+17"/>
        <source>Attention!</source>
        <translation>Внимание!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Wait, the data is being updated!</source>
        <translation>Подождите, идёт обновление данных!</translation>
    </message>
</context>
<context>
    <name>FlowMeter::LiveMonitor</name>
    <message>
        <location filename="../src/flowmeter/calibration/livemonitor.cpp" line="+79"/>
        <source>No device is read.</source>
        <translation>Ни одно устройство не прочитано.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The tag base of the device has no frequency and amplitude.</source>
        <translation>В базе тегов устройства нет частоты и амплитуды.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The request cannot be sent.</source>
        <translation>Не удаётся отправить запрос.</translation>
    </message>
</context>
<context>
    <name>FlowMeter::PortList</name>
    <message>
        <location filename="../src/flowmeter/common/portlist.cpp" line="+84"/>
        <source>The port %1 could not be opened: %2</source>
        <translation>Не удалось открыть порт %1: %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The port may be in use by another program, or your user lacks access to serial ports: add it to the group &quot;dialout&quot; (sudo usermod -aG dialout $USER), log out and in again; see &quot;Serial ports&quot; in the README.</source>
        <translation>Возможно, порт занят другой программой или у вашего пользователя нет доступа к последовательным портам: добавьте его в группу &quot;dialout&quot; (sudo usermod -aG dialout $USER), выйдите из системы и войдите снова; см. раздел &quot;Serial ports&quot; в README.</translation>
    </message>
</context>
<context>
    <name>FlowMeter::ProfileArchive</name>
    <message>
        <location filename="../src/flowmeter/profiles/profilearchive.cpp" line="+115"/>
        <source>The archive %1 cannot be opened.</source>
        <translation>Не удаётся открыть архив %1.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The archive %1 holds more than %2 entries.</source>
        <translation>В архиве %1 больше %2 записей.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The archive %1 has no entry %2.</source>
        <translation>В архиве %1 нет записи %2.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The entry %1: %2</source>
        <translation>Запись %1: %2</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>The entry %1 cannot be read: a wrong password or damaged data.</source>
        <translation>Не удаётся прочитать запись %1: неверный пароль или повреждённые данные.</translation>
    </message>
</context>
<context>
    <name>FlowMeter::ProfileManagement</name>
    <message>
        <location filename="../src/flowmeter/profiles/profilemanagement.cpp" line="+81"/>
        <source>Liquid</source>
        <translation>Жидкость</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gas</source>
        <translation>Газ</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation type="vanished">Сменить</translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="vanished">Импорт</translation>
    </message>
    <message>
        <source>Check file</source>
        <translation type="vanished">Проверить файл</translation>
    </message>
    <message>
        <source>Write data from a file to a BIV</source>
        <translation type="vanished">Из файла в БИВ</translation>
    </message>
    <message>
        <source>Write data from the BIV to a file</source>
        <translation type="vanished">Из БИВ в файл</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Compare with meter</source>
        <translation>Сравнить с прибором</translation>
    </message>
    <message>
        <source>Search:</source>
        <translation type="vanished">Поиск:</translation>
    </message>
    <message>
        <location line="-21"/>
        <source>S&amp;witch</source>
        <translation>&amp;Сменить</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Import</source>
        <translation>&amp;Импорт</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Check file</source>
        <translation>&amp;Проверить файл</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Write data from a file to a &amp;BIV</source>
        <translation>И&amp;з файла в БИВ</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Write data from the BIV &amp;to a file</source>
        <translation>Из &amp;БИВ в файл</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Search:</source>
        <translation>П&amp;оиск:</translation>
    </message>
    <message>
        <location line="+101"/>
        <location line="+2"/>
        <location line="+484"/>
        <location line="+30"/>
        <location line="+24"/>
        <location line="+14"/>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <location line="-543"/>
        <source>Managing configuration files</source>
        <translation>Управление файлами конфигурации</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Write the data to the file?</source>
        <translation>Записать данные в файл?</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Read data from the BIV?</source>
        <translation>Прочитать данные из БИВ?</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+76"/>
        <location line="+30"/>
        <location line="+41"/>
        <source>Select a file to record!</source>
        <translation>Выберите файл для записи!</translation>
    </message>
    <message>
        <location line="-121"/>
        <source>The data from the BIV has been successfully read!</source>
        <translation>Данные из БИВ успешно прочитаны!</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>The data from the BIV has not been read! The file was not changed.</source>
        <translation>Данные из БИВ не прочитаны! Файл не изменён.</translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source> and %n more</source>
        <translation>
            <numerusform> и ещё %n</numerusform>
            <numerusform> и ещё %n</numerusform>
            <numerusform> и ещё %n</numerusform>
        </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Not all data has been read from the BIV (not read: %1)! The file was not changed.</source>
        <translation>Из БИВ прочитаны не все данные (не прочитаны: %1)! Файл не изменён.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Error writing data to a file!</source>
        <translation>Ошибка записи данных в файл!</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The data has been successfully written to the file!</source>
        <translation>Данные успешно записаны в файл!</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Read data from a file?</source>
        <translation>Прочитать данные из файла?</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Error reading the configuration file!</source>
        <translation>Ошибка чтения файла конфигурации!</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The configuration file has been read successfully!</source>
        <translation>Файл конфигурации успешно прочитан!</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Write the data to the BIV?</source>
        <translation>Записать данные в БИВ?</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+253"/>
        <location line="+13"/>
        <location line="+36"/>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <location line="-301"/>
        <source>The file does not match the connected BIV! Writing this file to BIV may cause it to malfunction. Should I continue recording data?</source>
        <translation>Файл не соответствует подключённому БИВ! Запись этого файла в БИВ может нарушить его работу. Продолжить запись данных?</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+36"/>
        <location line="+296"/>
        <source>Error reading profile file!</source>
        <translation>Ошибка чтения файла профиля!</translation>
    </message>
    <message>
        <location line="-322"/>
        <source>There is no data to record. Select the configuration file and read it!</source>
        <translation>Нет данных для записи. Выберите файл конфигурации и прочитайте его!</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Write data to BIV?</source>
        <translation>Записать данные в БИВ?</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Attention!</source>
        <translation>Внимание!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hardware write protection is enabled!</source>
        <translation>Включена аппаратная защита от записи!</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Select a file to compare!</source>
        <translation>Выберите файл для сравнения!</translation>
    </message>
    <message>
        <location line="+91"/>
        <source>The BIV already holds these values: nothing had to be written.</source>
        <translation>В БИВ уже записаны эти значения: записывать ничего не потребовалось.</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>Not all data was recorded!</source>
        <translation>Записаны не все данные!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Data recorded successfully!</source>
        <translation>Данные успешно записаны!</translation>
    </message>
    <message>
        <location line="+27"/>
        <location line="+18"/>
        <source>The configuration file is missing!</source>
        <translation>Файл конфигурации отсутствует!</translation>
    </message>
    <message>
        <location line="-14"/>
        <source>The configuration file is present!
 File: KORVAT-RV_DN%1_N%2</source>
        <translation>Файл конфигурации существует!
 Файл: KORVAT-RV_DN%1_N%2</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Check the configuration file?</source>
        <translation>Проверить файл конфигурации?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The configuration file is present!</source>
        <translation>Файл конфигурации существует!</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Error: Invalid initial file name</source>
        <translation>Ошибка: неверное исходное имя файла</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Error: invalid DN</source>
        <translation>Ошибка: неверный DN</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Error: Invalid serial number</source>
        <translation>Ошибка: неверный заводской номер</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Open file...</source>
        <translation>Открыть файл...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>File (*.zip)</source>
        <translation>Файл (*.zip)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The file already exists! Import?</source>
        <translation>Файл уже существует! Импортировать?</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>To import a configuration file?</source>
        <translation>Импортировать файл конфигурации?</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Error importing the configuration file!</source>
        <translation>Ошибка импорта файла конфигурации!</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The file has been successfully imported!</source>
        <translation>Файл успешно импортирован!</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Change the type of environment?</source>
        <translation>Сменить тип среды?</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>This type of environment is already installed!</source>
        <translation>Этот тип среды уже установлен!</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The configuration file was not found!</source>
        <translation>Файл конфигурации не найден!</translation>
    </message>
</context>
<context>
    <name>FlowMeter::ProfileNaming</name>
    <message>
        <location filename="../src/flowmeter/profiles/profilenaming.cpp" line="+53"/>
        <source>File Name format: KORVAT-RV_DN32_N111_Г_19_19.xml</source>
        <translation>Формат имени файла: KORVAT-RV_DN32_N111_Г_19_19.xml</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>%1 KB</source>
        <translation>%1 КБ</translation>
    </message>
</context>
<context>
    <name>FlowMeter::ProfileRead</name>
    <message>
        <location filename="../src/flowmeter/profiles/profileread.cpp" line="+82"/>
        <source>File does not exist.</source>
        <translation>Файл не существует.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Error opening file:%1</source>
        <translation>Ошибка открытия файла:%1</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>%1: line - %2, column - %3</source>
        <translation>%1: строка - %2, столбец - %3</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The file is not an ZEVOZAZEVE version %1 file.</source>
        <translation>Файл не является файлом ZEVOZAZEVE версии %1.</translation>
    </message>
</context>
<context>
    <name>FlowMeter::ProfileSelectionPage</name>
    <message>
        <source>Create:</source>
        <translation type="vanished">Создать:</translation>
    </message>
    <message>
        <source>Select:</source>
        <translation type="vanished">Выбрать:</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="vanished">Удалить</translation>
    </message>
    <message>
        <location filename="../src/flowmeter/calibration/profileselectionpage.cpp" line="+29"/>
        <source>&amp;Create:</source>
        <translation>&amp;Создать:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Select:</source>
        <translation>&amp;Выбрать:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Delete</source>
        <translation>&amp;Удалить</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Choosing the diameter of the flow meter</source>
        <translation>Выбор диаметра расходомера</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Select the calibration settings for a given flow meter diameter from the list or create them manually.</source>
        <translation>Выберите настройки калибровки для данного диаметра расходомера из списка или создайте их вручную.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Creation date:</source>
        <translation>Дата создания:</translation>
    </message>
    <message>
        <location line="+93"/>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>The data has been successfully deleted!</source>
        <translation>Данные успешно удалены!</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Data deletion error!</source>
        <translation>Ошибка удаления данных!</translation>
    </message>
</context>
<context>
    <name>FlowMeter::ProfileTreeWidget</name>
    <message>
        <location filename="../src/flowmeter/profiles/profiletreearchives.cpp" line="+32"/>
        <source>The file does not match the connected BIV!</source>
        <translation>Файл не соответствует подключённому БИВ!</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../src/flowmeter/profiles/profiletreeoperations.cpp" line="+102"/>
        <source>The file already exists!</source>
        <translation>Файл уже существует!</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Select the data to create the configuration file!</source>
        <translation>Выберите данные для создания файла конфигурации!</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Create a flow meter configuration file</source>
        <translation>Создание файла конфигурации расходомера</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Enter the name of the flow meter configuration file.            </source>
        <translation>Введите имя файла конфигурации расходомера.            </translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+91"/>
        <location filename="../src/flowmeter/profiles/profiletreeoperations.cpp" line="-41"/>
        <location line="+10"/>
        <location line="+42"/>
        <location line="+64"/>
        <location line="+45"/>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <location line="-91"/>
        <source>The file already exists, replace?</source>
        <translation>Файл уже существует, заменить?</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Error creating the flowmeter configuration file!</source>
        <translation>Ошибка создания файла конфигурации расходомера!</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The flowmeter configuration file has been successfully created!</source>
        <translation>Файл конфигурации расходомера успешно создан!</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Select the data to add to the configuration file!</source>
        <translation>Выберите данные для добавления в файл конфигурации!</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+24"/>
        <location filename="../src/flowmeter/profiles/profiletreeoperations.cpp" line="-56"/>
        <source>Open file...</source>
        <translation>Открыть файл...</translation>
    </message>
    <message>
        <location line="-23"/>
        <location line="+24"/>
        <source>File (*.zip)</source>
        <translation>Файл (*.zip)</translation>
    </message>
    <message>
        <location line="-22"/>
        <source>The configuration file was not found! Either create a new configuration file, or import a previously created one.</source>
        <translation>Файл конфигурации не найден! Создайте новый файл конфигурации или импортируйте созданный ранее.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Error updating the configuration file!</source>
        <translation>Ошибка обновления файла конфигурации!</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The configuration file has been successfully updated!</source>
        <translation>Файл конфигурации успешно обновлён!</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Error: Invalid initial file name</source>
        <translation>Ошибка: неверное исходное имя файла</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Error: invalid DN</source>
        <translation>Ошибка: неверный DN</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Error: Invalid serial number</source>
        <translation>Ошибка: неверный заводской номер</translation>
    </message>
    <message>
        <location line="+4"/>
        <location filename="../src/flowmeter/profiles/profiletreeoperations.cpp" line="-3"/>
        <location line="+51"/>
        <location line="+28"/>
        <location line="+7"/>
        <source>Directory does not exist!</source>
        <translation>Папка не существует!</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../src/flowmeter/profiles/profiletreeoperations.cpp" line="-72"/>
        <source>The file already exists! Import?</source>
        <translation>Файл уже существует! Импортировать?</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Error importing the configuration file!</source>
        <translation>Ошибка импорта файла конфигурации!</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The configuration file has been successfully imported!</source>
        <translation>Файл конфигурации успешно импортирован!</translation>
    </message>
    <message>
        <location filename="../src/flowmeter/profiles/profiletreeoperations.cpp" line="-149"/>
        <source>No serial number is specified.
To continue working. Enter the serial number of the BIV.</source>
        <translation>Заводской номер не указан.
Для продолжения работы введите заводской номер БИВ.</translation>
    </message>
    <message>
        <location line="+15"/>
        <location filename="../src/flowmeter/profiles/profiletreewidget.cpp" line="+76"/>
        <source>Create folder</source>
        <translation>Создать папку</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Folder name:</source>
        <translation>Имя папки:</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../src/flowmeter/profiles/profiletreewidget.cpp" line="+23"/>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+3"/>
        <source>Folder already exists!</source>
        <translation>Папка уже существует!</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Folder successfully created</source>
        <translation>Папка успешно создана</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Create a file?</source>
        <translation>Создать файл?</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Delete a folder and all its contents?</source>
        <translation>Удалить папку со всем содержимым?</translation>
    </message>
    <message>
        <location line="+13"/>
        <location filename="../src/flowmeter/profiles/profiletreewidget.cpp" line="-22"/>
        <source>Create file</source>
        <translation>Создать файл</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>The file has been successfully created!</source>
        <translation>Файл успешно создан!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Write data from BMW to a file %1?</source>
        <translation>Записать данные из БИВ в файл %1?</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>File deletion error!</source>
        <translation>Ошибка удаления файла!</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The file has been successfully deleted!</source>
        <translation>Файл успешно удалён!</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+27"/>
        <source>File does not exist!</source>
        <translation>Файл не существует!</translation>
    </message>
    <message>
        <location line="-23"/>
        <source>Save as file...</source>
        <translation>Сохранить файл как...</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+19"/>
        <source>File (*.xml)</source>
        <translation>Файл (*.xml)</translation>
    </message>
    <message>
        <location line="-14"/>
        <source>The file has been successfully saved!</source>
        <translation>Файл успешно сохранён!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Copy error!</source>
        <translation>Ошибка копирования!</translation>
    </message>
    <message>
        <location line="+26"/>
        <location line="+39"/>
        <location line="+7"/>
        <source>Imported error!</source>
        <translation>Ошибка импорта!</translation>
    </message>
    <message>
        <location line="-39"/>
        <source>The file has been successfully imported!</source>
        <translation>Файл успешно импортирован!</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Open folder...</source>
        <translation>Открыть папку...</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The folder already exists! Import?</source>
        <translation>Папка уже существует! Импортировать?</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The folder is imported successfully!</source>
        <translation>Папка успешно импортирована!</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Save as folder...</source>
        <translation>Сохранить папку как...</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Folder successfully saved!</source>
        <translation>Папка успешно сохранена!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Not all files in the folder were saved!</source>
        <translation>Сохранены не все файлы папки!</translation>
    </message>
    <message>
        <location filename="../src/flowmeter/profiles/profiletreewidget.cpp" line="-27"/>
        <source>Files</source>
        <translation>Файлы</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Creation date</source>
        <translation>Дата создания</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Last modified date</source>
        <translation>Дата изменения</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Update</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Create a configuration file</source>
        <translation>Создать файл конфигурации</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Add to the configuration file</source>
        <translation>Добавить в файл конфигурации</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Delete folder</source>
        <translation>Удалить папку</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Delete file</source>
        <translation>Удалить файл</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save folder as</source>
        <translation>Сохранить папку как</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save file as</source>
        <translation>Сохранить файл как</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Import folder</source>
        <translation>Импорт папки</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Import file</source>
        <translation>Импорт файла</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Import the configuration file</source>
        <translation>Импорт файла конфигурации</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Resize columns to contents</source>
        <translation>Ширина столбцов по содержимому</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Managing configuration files</source>
        <translation>Управление файлами конфигурации</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Configuration files</source>
        <translation>Файлы конфигурации</translation>
    </message>
</context>
<context>
    <name>FlowMeter::SaveSettingsPage</name>
    <message>
        <source>Save</source>
        <translation type="vanished">Сохранить</translation>
    </message>
    <message>
        <location filename="../src/flowmeter/calibration/savesettingspage.cpp" line="+84"/>
        <source>Save As...</source>
        <translation>Сохранить как...</translation>
    </message>
    <message>
        <location line="-58"/>
        <source>Saving calibration settings.</source>
        <translation>Сохранение настроек калибровки.</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>&amp;Save</source>
        <translation>&amp;Сохранить</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save &amp;As...</source>
        <translation>С&amp;охранить как...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Save the calibration settings for the nominal diameter of the flow meter</source>
        <translation>Сохранить настройки калибровки для условного диаметра расходомера</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Profile:</source>
        <translation>Профиль:</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>not available</source>
        <translation>нет данных</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Profile name:</source>
        <translation>Имя профиля:</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+33"/>
        <location line="+2"/>
        <location line="+11"/>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <location line="-46"/>
        <source>A profile with this name already exists!</source>
        <translation>Профиль с таким именем уже существует!</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>The settings have been saved successfully!</source>
        <translation>Настройки успешно сохранены!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Error saving settings.</source>
        <translation>Ошибка сохранения настроек.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The settings are not saved.</source>
        <translation>Настройки не сохранены.</translation>
    </message>
</context>
<context>
    <name>FlowMeter::ScaleAmplifierWidget</name>
    <message>
        <location filename="../src/flowmeter/calibration/scaleamplifierwidget.cpp" line="+66"/>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>T, C°</source>
        <translation>T, °C</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Uin, mV</source>
        <translation>Uвх, мВ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Uout, mV</source>
        <translation>Uвых, мВ</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Ku</source>
        <translation>Kу</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>PWM, %</source>
        <translation>ШИМ, %</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>a0</source>
        <translation>a0</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>b0</source>
        <translation>b0</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>a1</source>
        <translation>a1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>b1</source>
        <translation>b1</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Tclb, C°</source>
        <translation>Tкал, °C</translation>
    </message>
    <message>
        <location line="+64"/>
        <source>Parameters</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Hysteresis</source>
        <translation>Гистерезис</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Read</source>
        <translation>Прочитать</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Write</source>
        <translation>Записать</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Upper bound:</source>
        <translation>Верхняя граница:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lower bound:</source>
        <translation>Нижняя граница:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Delay before measurement (Temperature), sec.</source>
        <translation>Задержка перед измерением температуры, с</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measurement time (Temperature), sec.</source>
        <translation>Время измерения температуры, с</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Waiting for voltage stabilization,  sec.</source>
        <translation>Ожидание стабилизации напряжения, с</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measurement time, sec.</source>
        <translation>Время измерения, с</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>First point:</source>
        <translation>Первая точка:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Second point:</source>
        <translation>Вторая точка:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Current values</source>
        <translation>Текущие значения</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Gain:</source>
        <translation>Коэф. усиления:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Amplitude, mV:</source>
        <translation>Амплитуда, мВ:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Signal level, %:</source>
        <translation>Уровень сигнала, %:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Uout, mV:</source>
        <translation>Uвых, мВ:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PWM:</source>
        <translation>ШИМ:</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Start</source>
        <translation>Пуск</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Calculate</source>
        <translation>Рассчитать</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Read coefficients</source>
        <translation>Прочитать коэффициенты</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Write coefficients</source>
        <translation>Записать коэффициенты</translation>
    </message>
    <message>
        <location line="+50"/>
        <location line="+1"/>
        <source>Point: %1 mV</source>
        <translation>Точка: %1 мВ</translation>
    </message>
    <message>
        <location line="+81"/>
        <location line="+45"/>
        <source>Clear the table?</source>
        <translation>Очистить таблицу?</translation>
    </message>
    <message>
        <location line="-39"/>
        <source>Calculate the coefficients?</source>
        <translation>Рассчитать коэффициенты?</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Start the calibration of the scale amplifier?</source>
        <translation>Начать калибровку усилителя шкалы?</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Stop the calibration of the scale amplifier?</source>
        <translation>Остановить калибровку усилителя шкалы?</translation>
    </message>
    <message>
        <location line="+93"/>
        <source>Delay before temperature measurement.</source>
        <translation>Задержка перед измерением температуры.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Set the input signal amplitude to %1 mV with a frequency of %2 Hertz! Then click &quot;OK&quot;</source>
        <translation>Установите на входе сигнал амплитудой %1 мВ и частотой %2 Гц! Затем нажмите «OK»</translation>
    </message>
    <message>
        <location line="+23"/>
        <location line="+236"/>
        <source>Temperature measurement.</source>
        <translation>Измерение температуры.</translation>
    </message>
    <message>
        <location line="-225"/>
        <source>Measurement is underway.</source>
        <translation>Идёт измерение.</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+21"/>
        <location line="+327"/>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <location line="-347"/>
        <source>There is no voltage stabilization, check the parameters and restart the calibration!</source>
        <translation>Напряжение не стабилизировалось: проверьте параметры и запустите калибровку заново!</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Graduation is completed!</source>
        <translation>Калибровка завершена!</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The calibration of the scale amplifier was stopped: the %1 could not be read (%2).</source>
        <translation>Калибровка усилителя шкалы остановлена: не удалось прочитать %1 (%2).</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no answer</source>
        <translation>нет ответа</translation>
    </message>
    <message>
        <location line="+103"/>
        <location line="+80"/>
        <source>PWM</source>
        <translation>ШИМ</translation>
    </message>
    <message>
        <location line="-69"/>
        <location line="+99"/>
        <source>electronics temperature</source>
        <translation>температуру электроники</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Waiting for voltage stabilization.</source>
        <translation>Ожидание стабилизации напряжения.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Calibration</source>
        <translation>Калибровка</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1 The BIV refuses it while its factory settings are locked: unlock them with the padlock button &quot;To allow the entry of parameters&quot; in the toolbar and write again.</source>
        <translation>%1 БИВ не принимает запись, пока заводские настройки заблокированы: разблокируйте их кнопкой с замком «Разрешить ввод параметров» на панели инструментов и повторите запись.</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Read the calibration data?</source>
        <translation>Прочитать данные калибровки?</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Error reading calibration data! The tag base of the device has no coefficient block of the scale amplifier.</source>
        <translation>Ошибка чтения данных калибровки! В базе тегов устройства нет блока коэффициентов усилителя шкалы.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>The graduation data has been successfully read!</source>
        <translation>Данные калибровки успешно прочитаны!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Error reading calibration data!</source>
        <translation>Ошибка чтения данных калибровки!</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>The calibration data cannot be recorded: %1 is not a finite number. Nothing was written into the BIV.</source>
        <translation>Данные калибровки нельзя записать: значение не является конечным числом (%1). В БИВ ничего не записано.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Record calibration data?</source>
        <translation>Записать данные калибровки?</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Error recording calibration data! The tag base of the device has no coefficient block of the scale amplifier.</source>
        <translation>Ошибка записи данных калибровки! В базе тегов устройства нет блока коэффициентов усилителя шкалы.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Error recording calibration data! %1 does not fit its register.</source>
        <translation>Ошибка записи данных калибровки! Значение %1 не умещается в свой регистр.</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>The graduation data has been successfully write!</source>
        <translation>Данные калибровки успешно записаны!</translation>
    </message>
    <message>
        <location line="-20"/>
        <location line="+24"/>
        <source>Error recording calibration data!</source>
        <translation>Ошибка записи данных калибровки!</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Read hysteresis limits?</source>
        <translation>Прочитать границы гистерезиса?</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Error reading hysteresis limits! The tag base of the device has no hysteresis limits.</source>
        <translation>Ошибка чтения границ гистерезиса! В базе тегов устройства нет границ гистерезиса.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Hysteresis limits are read successfully!</source>
        <translation>Границы гистерезиса успешно прочитаны!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Error reading hysteresis limits!</source>
        <translation>Ошибка чтения границ гистерезиса!</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Record hysteresis limits?</source>
        <translation>Записать границы гистерезиса?</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Error recording hysteresis limits! The tag base of the device has no hysteresis limits.</source>
        <translation>Ошибка записи границ гистерезиса! В базе тегов устройства нет границ гистерезиса.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Error recording hysteresis limits! The limits do not fit their registers.</source>
        <translation>Ошибка записи границ гистерезиса! Границы не умещаются в свои регистры.</translation>
    </message>
    <message>
        <location line="-62"/>
        <source>Hysteresis limits are write successfully!</source>
        <translation>Границы гистерезиса успешно записаны!</translation>
    </message>
    <message>
        <location line="-19"/>
        <location line="+22"/>
        <source>Error recording hysteresis limits!</source>
        <translation>Ошибка записи границ гистерезиса!</translation>
    </message>
</context>
<context>
    <name>FlowMeter::SearchDeviceDialog</name>
    <message>
        <location filename="../src/flowmeter/searchdevice/searchdevicedialog.cpp" line="+134"/>
        <location line="+4"/>
        <source>Search</source>
        <translation>Поиск</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Search option</source>
        <translation>Параметры поиска</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>A port of the list, or a device path such as /dev/ttyUSB0</source>
        <translation>Порт из списка или путь к устройству, например /dev/ttyUSB0</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Update the list of ports</source>
        <translation>Обновить список портов</translation>
    </message>
    <message>
        <source>Search for all ports</source>
        <translation type="vanished">Искать на всех портах</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="vanished">Стоп</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation type="vanished">Порт:</translation>
    </message>
    <message>
        <source>Append</source>
        <translation type="vanished">Добавить</translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="vanished">Закрыть</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation type="vanished">По умолчанию</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Hardware version</source>
        <translation>Аппар. версия</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Firmware version</source>
        <translation>Версия ПО</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Production date</source>
        <translation>Дата изготовления</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Speed</source>
        <translation>Скорость</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Data</source>
        <translation>Биты данных</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>StopBit</source>
        <translation>Стоп-биты</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Parity</source>
        <translation>Чётность</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Even</source>
        <translation>Чёт</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Odd</source>
        <translation>Нечёт</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>RS485</source>
        <translation>RS485</translation>
    </message>
    <message>
        <source>Enable DTR</source>
        <translation type="vanished">Включить DTR</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+25"/>
        <source>ms</source>
        <translation>мс</translation>
    </message>
    <message>
        <location line="-23"/>
        <source>Delay:</source>
        <translation>Задержка:</translation>
    </message>
    <message>
        <source>Debug port-polarity</source>
        <translation type="vanished">Отладочный порт — полярность</translation>
    </message>
    <message>
        <source>Low level</source>
        <translation type="vanished">Низкий уровень</translation>
    </message>
    <message>
        <source>High level</source>
        <translation type="vanished">Высокий уровень</translation>
    </message>
    <message>
        <source>Send a modbus command</source>
        <translation type="vanished">Отправить команду Modbus</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Modbus settings</source>
        <translation>Настройки Modbus</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>µs</source>
        <translation>мкс</translation>
    </message>
    <message>
        <source>Firts Modbus address:</source>
        <translation type="vanished">Первый адрес Modbus:</translation>
    </message>
    <message>
        <source>Last Modbus address:</source>
        <translation type="vanished">Последний адрес Modbus:</translation>
    </message>
    <message>
        <source>Timeout:</source>
        <translation type="vanished">Тайм-аут:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Retries:</source>
        <translation>Повторы:</translation>
    </message>
    <message>
        <source>Frame delay:</source>
        <translation type="vanished">Пауза между кадрами:</translation>
    </message>
    <message>
        <location line="+426"/>
        <source>%1 - Serial number: %2. Port: %3</source>
        <translation>%1 - Заводской номер: %2. Порт: %3</translation>
    </message>
    <message>
        <location line="-24"/>
        <source>KORVAT-RV</source>
        <translation>KORVAT-RV</translation>
    </message>
    <message>
        <location line="-533"/>
        <source>Search for &amp;all ports</source>
        <translation>&amp;Искать на всех портах</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Search</source>
        <translation>&amp;Поиск</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>S&amp;top</source>
        <translation>&amp;Стоп</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Port:</source>
        <translation>П&amp;орт:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Appe&amp;nd</source>
        <translation>&amp;Добавить</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Close</source>
        <translation>&amp;Закрыть</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Restore Defaults</source>
        <translation>По &amp;умолчанию</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>&amp;Enable DTR</source>
        <translation>&amp;Включить DTR</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>De&amp;bug port-polarity</source>
        <translation>О&amp;тладочный порт — полярность</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Low level</source>
        <translation>&amp;Низкий уровень</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;High level</source>
        <translation>В&amp;ысокий уровень</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Send a &amp;modbus command</source>
        <translation>Отп&amp;равить команду Modbus</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>&amp;Firts Modbus address:</source>
        <translation>П&amp;ервый адрес Modbus:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Last M&amp;odbus address:</source>
        <translation>Пос&amp;ледний адрес Modbus:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>T&amp;imeout:</source>
        <translation>Т&amp;айм-аут:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Frame dela&amp;y:</source>
        <translation>Пауза &amp;между кадрами:</translation>
    </message>
    <message>
        <location line="+452"/>
        <source>Supports</source>
        <translation>Поддерживается</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Not support</source>
        <translation>Не поддерживается</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Flowmeter plugin</source>
        <translation>Расходомер</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>%1 (speed %2; data bits %3; parity %4; stop bits %5; address %6)</source>
        <translation>%1 (скорость %2; биты данных %3; чётность %4; стоп-биты %5; адрес %6)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Device search completed!</source>
        <translation>Поиск устройств завершён!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No device answered on %1.</source>
        <translation>Ни одно устройство не ответило на %1.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The search was stopped before any device was asked.</source>
        <translation>Поиск остановлен до опроса первого устройства.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Nothing to search: tick at least one speed, data bits, stop bits and parity.</source>
        <translation>Искать нечего: отметьте хотя бы одну скорость, число битов данных, стоп-битов и чётность.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The list of ports has been successfully updated!</source>
        <translation>Список портов успешно обновлён!</translation>
    </message>
</context>
<context>
    <name>FlowMeter::SettingCalibrationPage</name>
    <message>
        <location filename="../src/flowmeter/calibration/settingcalibrationpage.cpp" line="+43"/>
        <source>Setting the calibration procedure parameters</source>
        <translation>Настройка параметров процедуры калибровки</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Liquid</source>
        <translation>Жидкость</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gas</source>
        <translation>Газ</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>V, m/c</source>
        <translation>V, м/с</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Q, m³/h</source>
        <translation>Q, м³/ч</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Value (V, m/c)</source>
        <translation>Значение (V, м/с)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Value (Q, m³/h)</source>
        <translation>Значение (Q, м³/ч)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Environment Settings</source>
        <translation>Параметры среды</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Profile:</source>
        <translation>Профиль:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flow meter DN (BIV):</source>
        <translation>DN расходомера (БИВ):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Type of &amp;medium to be measured:</source>
        <translation>&amp;Тип измеряемой среды:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measurement &amp;time:</source>
        <translation>&amp;Время измерения:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Graduation points:</source>
        <translation>Т&amp;очки градуировки:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Quantity:</source>
        <translation>&amp;Количество:</translation>
    </message>
    <message>
        <source>Type of medium to be measured:</source>
        <translation type="vanished">Тип измеряемой среды:</translation>
    </message>
    <message>
        <source>Measurement time:</source>
        <translation type="vanished">Время измерения:</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>Graduation points</source>
        <translation>Точки градуировки</translation>
    </message>
    <message>
        <source>Graduation points:</source>
        <translation type="vanished">Точки градуировки:</translation>
    </message>
    <message>
        <source>Quantity:</source>
        <translation type="vanished">Количество:</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Calibration settings</source>
        <translation>Настройки калибровки</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+1"/>
        <source>not available</source>
        <translation>нет данных</translation>
    </message>
    <message>
        <location line="+178"/>
        <location line="+11"/>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>Make the settings!</source>
        <translation>Задайте настройки!</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The settings have been changed!
Save the changes?</source>
        <translation>Настройки изменены!
Сохранить изменения?</translation>
    </message>
</context>
<context>
    <name>FlowMeter::TrafficModel</name>
    <message>
        <location filename="../src/flowmeter/monitor/trafficmonitor.cpp" line="+94"/>
        <source>→ request</source>
        <translation>→ запрос</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>← reply</source>
        <translation>← ответ</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 ms</source>
        <translation>%1 мс</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Direction</source>
        <translation>Направление</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Function</source>
        <translation>Функция</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Summary</source>
        <translation>Содержание</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bytes (hex)</source>
        <translation>Байты (hex)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Reply time</source>
        <translation>Время ответа</translation>
    </message>
</context>
<context>
    <name>FlowMeter::TrafficMonitor</name>
    <message>
        <location line="+35"/>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>→ request</source>
        <translation>→ запрос</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Address</source>
        <translation>Адрес</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Read holding registers</source>
        <translation>Чтение регистров хранения</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Reply time</source>
        <translation>Время ответа</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Stop capturing; the frames so far stay</source>
        <translation>Остановить запись; уже полученные кадры остаются</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>All frames</source>
        <translation>Все кадры</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Errors only</source>
        <translation>Только ошибки</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Keep </source>
        <translation>Хранить </translation>
    </message>
    <message>
        <location line="+1"/>
        <source> frames</source>
        <translation> кадров</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The oldest frames are dropped beyond this number</source>
        <translation>Сверх этого числа самые старые кадры отбрасываются</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save...</source>
        <translation>Сохранить...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <location line="+92"/>
        <source>%1 frames</source>
        <translation>кадров: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>, %1 older dropped</source>
        <translation>, старых отброшено: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>, no connection</source>
        <translation>, нет связи</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>, paused</source>
        <translation>, пауза</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Time	Direction	Address	Function	Summary	Bytes	Reply time</source>
        <translation>Время	Направление	Адрес	Функция	Содержание	Байты	Время ответа</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Save the Modbus traffic</source>
        <translation>Сохранение обмена Modbus</translation>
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
        <source>The traffic could not be saved to %1: %2</source>
        <translation>Не удалось сохранить обмен в %1: %2</translation>
    </message>
</context>
<context>
    <name>FlowMeter::UpdateDataSettingsDialog</name>
    <message>
        <location filename="../src/flowmeter/flowmeterplugin/updatedatasettingsdialog.ui" line="+6"/>
        <source>Настройки архивации данных</source>
        <translation>Настройки архивации данных</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Data refresh</source>
        <translation>Обновление данных</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Data &amp;refresh when you connect to the device.</source>
        <translation>&amp;Обновлять данные при подключении к устройству.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Automatic data refresh when you change a partition
</source>
        <translation>&amp;Автоматически обновлять данные при смене раздела
</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>&amp;Enable backup </source>
        <translation>&amp;Включить резервное копирование </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Path:</source>
        <translation>&amp;Путь:</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>&amp;Browse ...</source>
        <translation>О&amp;бзор...</translation>
    </message>
    <message>
        <source>Data refresh when you connect to the device.</source>
        <translation type="vanished">Обновлять данные при подключении к устройству.</translation>
    </message>
    <message>
        <source>Automatic data refresh when you change a partition
</source>
        <translation type="vanished">Автоматически обновлять данные при смене раздела
</translation>
    </message>
    <message>
        <location line="-18"/>
        <source>Backup settings</source>
        <translation>Резервное копирование</translation>
    </message>
    <message>
        <source>Enable backup </source>
        <translation type="vanished">Включить резервное копирование </translation>
    </message>
    <message>
        <source>Path:</source>
        <translation type="vanished">Путь:</translation>
    </message>
    <message>
        <source>Browse ...</source>
        <translation type="vanished">Обзор...</translation>
    </message>
</context>
<context>
    <name>FlowMeter::WaitingCover</name>
    <message>
        <location filename="../src/flowmeter/calibration/waitingcover.cpp" line="+15"/>
        <source>Wait! Data is being read.</source>
        <translation>Подождите! Идёт чтение данных.</translation>
    </message>
</context>
<context>
    <name>FlowMeter::WriteDiffDialog</name>
    <message>
        <location filename="../src/flowmeter/journal/writediffdialog.cpp" line="+19"/>
        <source>Differences before writing</source>
        <translation>Различия перед записью</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Compare with meter</source>
        <translation>Сравнение с прибором</translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>The meter already holds all %n parameter(s).</source>
        <translation>
            <numerusform>Прибор уже содержит все параметры (%n).</numerusform>
            <numerusform>Прибор уже содержит все параметры (%n).</numerusform>
            <numerusform>Прибор уже содержит все параметры (%n).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%1 of %n parameter(s) differ from the meter or could not be read from it.</source>
        <translation>
            <numerusform>Отличаются от прибора или не прочитаны из него: %1 из %n параметра.</numerusform>
            <numerusform>Отличаются от прибора или не прочитаны из него: %1 из %n параметров.</numerusform>
            <numerusform>Отличаются от прибора или не прочитаны из него: %1 из %n параметров.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Parameter</source>
        <translation>Параметр</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Unit</source>
        <translation>Ед. изм.</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>In the meter</source>
        <translation>В приборе</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>To be written</source>
        <translation>Будет записано</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>In the file</source>
        <translation>В файле</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Write all</source>
        <translation>Записать все</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Write only what differs</source>
        <translation>Записать только отличия</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>not read</source>
        <translation>не прочитано</translation>
    </message>
</context>
<context>
    <name>GraduationSheet</name>
    <message>
        <location filename="../src/flowmeter/calibration/graduationsheet.cpp" line="+65"/>
        <source>The template %1 has no sheet &quot;%2&quot;.</source>
        <translation>В шаблоне %1 нет листа «%2».</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>The file %1 has no sheet &quot;%2&quot;.</source>
        <translation>В файле %1 нет листа «%2».</translation>
    </message>
</context>
<context>
    <name>SerialSyncLines</name>
    <message>
        <location filename="../src/flowmeter/calibration/serialsynclines.cpp" line="+14"/>
        <source>The port is already open</source>
        <translation>Порт уже открыт</translation>
    </message>
</context>
</TS>
